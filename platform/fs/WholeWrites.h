#pragma once
// Writes that put every byte or report why not: short writes and interruptions are continued.

#include <string_view>

// 0 or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// Copies the whole of from (read by position from its start) to to's current position; 0 or the
// errno of the read or write that failed.
int CopyContents(int from, int to);
