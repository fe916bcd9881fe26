#pragma once
// What a file that replaces another takes over from it: owner, group and extended attributes
// (access control lists included), so that a save changes the contents and nothing else.

#include <string>
#include <sys/stat.h>

// Gives the open file to the owner and group of the file at from (st its status) and copies from's
// extended attributes onto it; attributes a filesystem does not have are no failure. A file
// capability is not carried over, as the kernel drops it on any write. 0 or the errno of the step
// that failed (EPERM when the user may not give the file away).
int KeepOwnerAndAttributes(const std::string& from, const struct stat& st, int to);
