#pragma once
// A recovery copy's map file: the bytes Save writes, put in place by the atomic replace, carrying
// the time of the map's last change as its modification time, so each later write of the copy is
// one replace of one file.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// 0 or the errno of the step that failed; the file before stays whole on any failure.
int WriteRecoveryMap(const std::string& path, std::string_view bytes, std::chrono::system_clock::time_point changed);

// The time of the last change the copy at path carries; nothing when it cannot be read.
std::optional<std::chrono::system_clock::time_point> RecoveryMapTime(const std::string& path);
