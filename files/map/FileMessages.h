#pragma once
// What the user reads of a file that could not be opened, read, created or written, as the editor
// and the map tool both word it: "Cannot <verb> file "<full path>". <the system's text>".

#include <string>

// The file's full path as the messages show it.
std::string FullPath(const std::string& fileName);

std::string OpenErrorText(const std::string& fileName, int error);
// A read that failed after the open.
std::string ReadErrorText(const std::string& fileName, int error);
std::string CreateErrorText(const std::string& fileName, int error);
// A write that failed after the file was created.
std::string WriteErrorText(const std::string& fileName, int error);
// A file saved in place whose folder could not be synced after.
std::string FolderSyncErrorText(const std::string& fileName, int error);
