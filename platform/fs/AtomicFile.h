#pragma once
// Replaces a file's contents all at once: the new bytes go to a temporary file in the target's
// folder, are flushed to disk, and only then renamed over the target, so the old file survives any
// failure. A symbolic link is followed and its target replaced, the link kept; a target that is no
// regular file, or whose mode has no write bit for anyone, is refused untouched, also for root.

#include "FileError.h"

#include <string>
#include <string_view>

class TAtomicFile {
public:
  TAtomicFile() = default;
  // Removes the temporary file unless it was committed.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Checks the target and creates the temporary file; 0 or the error, then nothing was created.
  int Open(const std::string& path);
  // The temporary file, open for reading and writing.
  int Descriptor() const { return Fd; }
  // Flushes the temporary file and renames it over the target; 0 or the error, then the target is
  // as it was and the temporary file is gone.
  int Commit();

private:
  std::string Target;
  std::string Temp;
  int Fd = -1;
  unsigned Mode = 0;
};

// Returns 0 on success, else the error of the step that failed; then no temporary file is left
// and the target is as it was.
int ReplaceFileContents(const std::string& path, std::string_view bytes);
