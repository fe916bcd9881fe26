#pragma once
// Error codes of the file layer: an errno, or one of our own for what the system has no code for,
// and the system call that failed, so a message can name the step as well as the reason.

#include <string>

// The path names a FIFO, socket or device: nothing is read from or written into it.
inline constexpr int NotRegularFileError = -1;

// The system's text for an errno (or ours for our own codes), without trailing blanks and full stops.
std::string SystemErrorText(int error);

// The system call behind the last error the file layer returned on this thread ("openat", "write",
// "renameat", ...), or "" when that error came from a check of its own.
const char* LastFailedCall();
// Notes call ("" for none) as the one behind the error being returned, and returns error.
int NoteFailedCall(const char* call, int error);
// The same for a call that left its error in errno.
int CallFailed(const char* call);
