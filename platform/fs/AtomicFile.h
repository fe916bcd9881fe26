#pragma once
// Replaces a file's contents all at once: the new bytes go to a temporary file in the target's
// folder, are flushed to disk, and only then renamed over the target, and the folder is synced, so
// the old file survives any failure and the new one a power cut. The new file keeps the old one's
// owner, group, extended attributes and access ACL, nothing more (none inherited from the folder),
// and its permission bits (less set-user-ID and set-group-ID).
//
// The target's folder is opened once, and every step after the checks works in that descriptor,
// so a folder on the way swapped for a link meanwhile cannot redirect the save.
//
// Where no rename can keep the file its owner's, the prepared bytes are written into the target
// itself: a file with more than one hard link, one the user may write in a folder the user may
// not, one in a sticky folder that neither the file nor the folder is the user's, one the user
// cannot give to its owner (EPERM from fchown) or whose extended attributes the user may not set
// on a new file (EPERM from fsetxattr: security.*, trusted.*), a bind-mounted file. Its new
// length is reserved and its old bytes kept until the new ones are on disk, so a full disk leaves
// it whole too.
//
// A symbolic link anywhere on the path is followed, and a link target written with the link kept,
// only where the kernel's rule for shared folders lets the user follow it; a file in a sticky
// world-writable folder is written only when the user or the folder's owner owns it, as the
// kernel's rule for files there says (both applied whatever the system's settings). A target that
// is no regular file, that the user may not write, or (for root) whose mode has no write bit for
// anyone is refused untouched. Every error is an errno (or NotRegularFileError) with the failing
// call noted for LastFailedCall().

#include "FileError.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

// What mode a file that did not exist gets: what any new file gets (0666 less the umask, or what
// the folder's default ACL says), or 0600 whatever the umask, for the program's own files.
enum class TNewFileMode { AsAnyFile, Private };

class TAtomicFile {
public:
  TAtomicFile() = default;
  // Removes the temporary file unless it was committed.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Checks the target and makes the place the bytes are prepared in; 0 or the error, then nothing
  // was created and the target is untouched.
  int Open(const std::string& path, TNewFileMode newMode = TNewFileMode::AsAnyFile);
  // The same for the file called name (one part, no slash) in the folder open as folderFd, which
  // stays the caller's. A symbolic link of that name is replaced, never followed.
  int OpenAt(int folderFd, const std::string& name);
  // Where the bytes are prepared, open for reading and writing: the temporary file beside the
  // target, or for a write in place an anonymous file.
  int Descriptor() const { return Fd; }
  // Puts the prepared bytes in the target's place and syncs them; 0 or the error. A failure leaves
  // the target as it was, but for the folder's sync after the rename, whose error comes after the
  // new file is in place.
  int Commit();
  // True once the prepared bytes are in the target's place, also when Commit then failed at the
  // folder's sync.
  bool Landed() const { return HasLanded; }

private:
  enum class TMethod { Rename, InPlace };
  enum class TLinks { Followed, Replaced };

  int OpenInFolder(TLinks links);
  int OpenForRename();
  int OpenInPlace();
  int OpenTargetForWriting();
  int CommitRename();
  int ReopenTemp();
  int WriteInPlace();
  int DropTemp();
  // Removes the temporary file after error, which stays the one reported.
  int Abandon(int error);

  int FolderFd = -1;
  std::string Name;
  std::string Temp;        // the temporary file's name in the folder, while it exists
  struct stat Status {};  // of the target, when it exists
  TMethod Method = TMethod::Rename;
  bool Exists = false;
  bool HasLanded = false;
  TNewFileMode NewMode = TNewFileMode::AsAnyFile;
  int Fd = -1;
  int TargetFd = -1;
};

// What a replace did: Error is 0 or the error of the step that failed; Landed says the new bytes are
// in the target's place all the same (only the folder's sync after the rename failed).
struct TReplaceResult {
  int Error = 0;
  bool Landed = false;
};

// Open, write all the bytes, Commit. A failure before the bytes landed leaves no temporary file
// and the target as it was.
TReplaceResult ReplaceFile(const std::string& path, std::string_view bytes,
                           TNewFileMode newMode = TNewFileMode::AsAnyFile);

// The same, as 0 on success, else the error of the step that failed.
int ReplaceFileContents(const std::string& path, std::string_view bytes);

// The same for the file called name in the folder open as folderFd (see TAtomicFile::OpenAt).
int ReplaceFileContentsAt(int folderFd, const std::string& name, std::string_view bytes);
