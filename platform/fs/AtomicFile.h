#pragma once
// Replaces a file's contents all at once: the new bytes go to a temporary file in the same folder,
// are flushed to disk, and only then renamed over the target, so the old file survives any failure.

#include <string>
#include <string_view>

// Returns 0 on success, else the errno of the step that failed; then no temporary file is left
// and the target is as it was.
int ReplaceFileContents(const std::string& path, std::string_view bytes);

// The system's text for an errno, without trailing blanks and full stops.
std::string SystemErrorText(int error);
