#pragma once
// Folder questions and changes the settings location needs, answered as the system answers them
// for the running user.

#include <string>

// True when the effective user may create files in folder (root may almost everywhere); false
// when the folder is missing or not a folder.
bool MayWriteInFolder(const std::string& folder);

// Creates folder and its missing parents, new ones readable by the user alone; 0 on success or
// when it exists already, else the errno of the step that failed.
int CreateFolders(const std::string& folder);
