#pragma once
// Error codes of the file layer: an errno, or one of our own for what the system has no code for.

#include <string>

// The path names a FIFO, socket or device: nothing is read from or written into it.
inline constexpr int NotRegularFileError = -1;

// The system's text for an errno (or ours for our own codes), without trailing blanks and full stops.
std::string SystemErrorText(int error);
