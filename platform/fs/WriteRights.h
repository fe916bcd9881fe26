#pragma once
// Whether the effective user may change an existing file, and whether a new file may be renamed
// over it in its folder; the two differ, and a save needs the first and prefers the second.

#include <string>
#include <sys/stat.h>

// 0 when the user may write the file at path (st its status), else EACCES or the errno of the
// check. Root passes every permission check, so for root the mode decides: a file with no write
// bit for anyone is read-only for root too.
int FileWriteError(const std::string& path, const struct stat& st);

// True when a file renamed into folder may replace the file of status target there: the user may
// write the folder, and in a sticky folder owns the file or the folder (root may always).
bool MayReplaceInFolder(const std::string& folder, const struct stat& target);
