#pragma once
// Whether the effective user may change an existing file, and whether a new file may be renamed
// over it in its folder; the two differ, and a save needs the first and prefers the second.

#include <string>
#include <sys/stat.h>

// 0 when the user may write the file called name in the open folder folderFd (st its status), else
// EACCES or the errno of the check. Root passes every permission check, so for root the mode
// decides: a file with no write bit for anyone is read-only for root too.
int FileWriteError(int folderFd, const std::string& name, const struct stat& st);

// Whether a file renamed into the open folder folderFd (of status folder) may replace the file of
// status target there: the user may write the folder, and in a sticky folder owns the file or the
// folder (root may always). 0 with the answer in mayReplace, where only the system's refusal
// (EACCES, EPERM, EROFS) answers no; else the errno of a check that could not be made.
int FolderReplaceRights(int folderFd, const struct stat& folder, const struct stat& target, bool& mayReplace);
