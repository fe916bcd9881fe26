#pragma once
// What a file that replaces another takes over from it: owner, group and extended attributes
// (access control lists included), so that a save changes the contents and nothing else.

#include <string>
#include <sys/stat.h>

// Gives the open file to to the owner and group in st; 0, or the errno of fchown (EPERM when the
// user may not give the file away).
int KeepOwner(const struct stat& st, int to);

// Makes the extended attributes of the open file to exactly those of the file called name in the
// open folder folderFd (st its status): each of its attributes is copied, and what to has beyond
// them, such as an access ACL inherited from the folder's default ACL, is removed. A filesystem
// without extended attributes has none to keep. A file capability is not carried over, as the
// kernel drops it on any write. 0 or the errno of the step that failed.
int KeepAttributes(int folderFd, const std::string& name, const struct stat& st, int to);
