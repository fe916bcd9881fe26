#pragma once
// The file a write to a path lands in: the symbolic links of the path's last part followed one by
// one, each only where the kernel's rule for shared folders lets the effective user follow it.

#include <string>
#include <sys/stat.h>

struct TWriteTarget {
  std::string Path;     // no link; the path itself when it is no link
  bool Exists = false;  // false: Path names nothing yet and a write creates it
  struct stat Status {};  // of Path, when it exists
};

// 0, or EACCES for a link another user planted in a sticky world-writable folder, ELOOP for too
// many links, or the errno of a failed step.
int ResolveWriteTarget(const std::string& path, TWriteTarget& target);

// The kernel's protected_symlinks rule, applied whatever the system's setting: a link is followed
// when the effective user owns it, when its folder is not both sticky and world-writable, or when
// the link's owner owns that folder.
bool MayFollowLink(const struct stat& link, const std::string& folder);

// The folder a write to path lands in, opened once (a path descriptor, its last part no link) so
// that every later step works in it even if a folder on the way is swapped meanwhile, and the
// name there. 0 with folderFd owned by the caller, else the error of ResolveWriteTarget, EISDIR
// for a path that ends in a slash, or the errno of the step that failed.
int OpenTargetFolder(const std::string& path, int& folderFd, std::string& name);
