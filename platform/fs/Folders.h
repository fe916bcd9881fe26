#pragma once
// Folder questions and changes the settings location and the file replace need, answered as the
// system answers them for the running user.

#include <string>

// The folder holding path: its parent, or "." for a bare name.
std::string FolderOf(const std::string& path);

// True when the effective user may create files in folder (root may almost everywhere); false
// when the folder is missing or not a folder.
bool MayWriteInFolder(const std::string& folder);

// Creates folder and its missing parents, new ones readable by the user alone; 0 on success or
// when it exists already, else the errno of the step that failed.
int CreateFolders(const std::string& folder);

// Writes the folder's entries to disk, so that a file just renamed into it survives a power cut.
// 0, also where the folder cannot be opened for it or the filesystem cannot sync folders; else
// the errno of the sync.
int SyncFolder(const std::string& folder);

// The same for a folder open by descriptor (a path descriptor will do); the errno of the sync is
// noted as the failed call's.
int SyncFolderAt(int folderFd);
