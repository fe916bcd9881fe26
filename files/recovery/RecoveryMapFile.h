#pragma once
// A recovery copy's map file: the bytes Save writes, put in place by the atomic replace, carrying
// the time of the map's last change as its modification time, so each later write of the copy is
// one replace of one file.

#include "RecoverySlot.h"

#include <chrono>
#include <optional>
#include <string_view>

// 0 or the error of the step that failed; the file before stays whole on any failure.
int WriteRecoveryMap(const TRecoverySlot& slot, std::string_view bytes, std::chrono::system_clock::time_point changed);
// The same into the folder open as folderFd, whoever holds it.
int WriteRecoveryMapIn(int folderFd, std::string_view bytes, std::chrono::system_clock::time_point changed);

// Gives the file name in folderFd (AT_FDCWD for a path) the time of a change; 0 or the errno.
int SetRecoveryMapTime(int folderFd, const char* name, std::chrono::system_clock::time_point changed);

// The time of the last change the copy name in folderFd carries; nothing when it cannot be read.
std::optional<std::chrono::system_clock::time_point> RecoveryMapTime(int folderFd, const char* name);
