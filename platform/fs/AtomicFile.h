#pragma once
// Replaces a file's contents all at once: the new bytes go to a temporary file in the target's
// folder, are flushed to disk, and only then renamed over the target, and the folder is synced, so
// the old file survives any failure and the new one a power cut. The new file keeps the old one's
// owner, group, extended attributes and permission bits (less set-user-ID and set-group-ID).
//
// Where no rename can do that, the prepared bytes are written into the target itself: a file with
// more than one hard link, one the user may write in a folder the user may not, one in a sticky
// folder that neither the file nor the folder is the user's, one the user cannot give to its owner,
// a bind-mounted file. Only then can a crash leave the file half-written.
//
// A symbolic link is followed and its target written, the link kept, only where the kernel's rule
// for shared folders lets the user follow it. A target that is no regular file, that the user may
// not write, or (for root) whose mode has no write bit for anyone is refused untouched.

#include "FileError.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

class TAtomicFile {
public:
  TAtomicFile() = default;
  // Removes the temporary file unless it was committed.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Checks the target and makes the place the bytes are prepared in; 0 or the error, then nothing
  // was created and the target is untouched.
  int Open(const std::string& path);
  // Where the bytes are prepared, open for reading and writing: the temporary file beside the
  // target, or for a write in place an anonymous file.
  int Descriptor() const { return Fd; }
  // Puts the prepared bytes in the target's place and syncs them; 0 or the error. A failure before
  // the rename leaves the target as it was; once written in place it may be cut short.
  int Commit();

private:
  enum class TMethod { Rename, InPlace };

  int OpenForRename();
  int OpenInPlace();
  int OpenTargetForWriting();
  int CommitRename();
  int WriteInPlace();
  void DropTemp();

  std::string Target;
  std::string Folder;
  std::string Temp;
  struct stat Status {};  // of the target, when it exists
  TMethod Method = TMethod::Rename;
  bool Exists = false;
  int Fd = -1;
  int TargetFd = -1;
};

// Open, write all the bytes, Commit: 0 on success, else the error of the step that failed; then no
// temporary file is left and the target is as it was, unless it was being written in place.
int ReplaceFileContents(const std::string& path, std::string_view bytes);
