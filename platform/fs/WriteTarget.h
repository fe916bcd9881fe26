#pragma once
// The file a write to a path lands in. The path is walked a part at a time from its start, each
// part opened without following a link, so every symbolic link on the way (in the folders as in
// the last part) is seen and followed only where the kernel's rule for shared folders lets the
// effective user follow it, whatever the system's own setting; ".." is the parent of the folder
// reached, as the kernel takes it.

#include <string>
#include <sys/stat.h>

struct TWriteTarget {
  int FolderFd = -1;          // a path descriptor of the folder the file is in, owned by the caller
  std::string Name;           // the file's name there, one part
  bool Exists = false;        // false: nothing of that name yet, and a write creates it
  struct stat Status {};      // of the file, when it exists (no link)
  struct stat FolderStatus {};
};

// The kernel's protected_symlinks rule: a link is followed when the effective user owns it, when
// its folder (of status folder) is not both sticky and world-writable, or when the link's owner
// owns that folder.
bool MayFollowLink(const struct stat& link, const struct stat& folder);

// The kernel's protected_regular rule: an existing file in a sticky world-writable folder is
// opened only when the effective user or the folder's owner owns it, so that a file another user
// made there first never receives what the user meant for a file of their own.
bool MayOpenInFolder(const struct stat& file, const struct stat& folder);

// Walks path to the folder a write lands in; 0 with target.FolderFd owned by the caller, else
// EACCES for a link another user planted in a sticky world-writable folder, ELOOP for too many
// links, ENOTDIR for a part that is no folder, EISDIR for a path that ends in a folder or a slash,
// or the errno of a failed step (its call noted).
int OpenWriteTarget(const std::string& path, TWriteTarget& target);
