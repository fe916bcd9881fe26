/*
 * Builds the texts users read for file failures. Each names the file by its absolute path and ends
 * with the system's text for the error number.
 */
#include "FileMessages.h"

#include "FileError.h"

#include <filesystem>
#include <system_error>

namespace {

std::string FileErrorText(const char* verb, const std::string& fileName, int error)
{
  // For verb "open" this reads: Cannot open file "<full path>". followed by the system's text.
  return std::string("Cannot ") + verb + " file \"" + FullPath(fileName) + "\". " + SystemErrorText(error);
}

} // namespace

std::string FullPath(const std::string& fileName)
{
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(fileName, ec);
  // When no absolute path can be formed, the name is shown as given, so building the message
  // itself never fails.
  return ec ? fileName : full.string();
}

std::string OpenErrorText(const std::string& fileName, int error)
{
  return FileErrorText("open", fileName, error);
}

std::string ReadErrorText(const std::string& fileName, int error)
{
  return FileErrorText("read", fileName, error);
}

std::string CreateErrorText(const std::string& fileName, int error)
{
  return FileErrorText("create", fileName, error);
}

std::string WriteErrorText(const std::string& fileName, int error)
{
  return FileErrorText("write", fileName, error);
}

std::string FolderSyncErrorText(const std::string& fileName, int error)
{
  // Here the file did land, so the text says it is saved and asks for another save rather than
  // reporting a failure.
  return "File \"" + FullPath(fileName) + "\" is saved, but the sync of its folder failed. " + SystemErrorText(error) +
         ". Save again so that the save survives a power cut.";
}
