#include "Folders.h"
#include "FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The private mode the desktop's base-directory rules ask for on configuration folders.
constexpr mode_t NewFolderMode = 0700;

bool IsFolder(const std::string& path)
{
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Syncs the folder at path, relative to folderFd.
int SyncFolderIn(int folderFd, const char* path)
{
  const int fd = ::openat(folderFd, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder the user may write but not list cannot be opened for the sync; the rename stands.
  if (fd < 0)
    return 0;
  const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : CallFailed("fsync");
  ::close(fd);
  return error;
}

} // namespace

std::string FolderOf(const std::string& path)
{
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

bool MayWriteInFolder(const std::string& folder)
{
  // AT_EACCESS asks for the effective ids, which are the ones a later create runs under.
  return IsFolder(folder) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

int CreateFolders(const std::string& folder)
{
  if (folder.empty() || IsFolder(folder))
    return 0;
  // Each prefix that ends before a slash, from the shortest on; the root and empty parts are skipped.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    if (prefix.back() != '/' && !IsFolder(prefix)) {
      if (::mkdir(prefix.c_str(), NewFolderMode) != 0 && errno != EEXIST)
        return errno;
      if (!IsFolder(prefix))
        return ENOTDIR;
    }
    if (end == std::string::npos || end + 1 >= folder.size())
      return 0;
  }
}

int SyncFolder(const std::string& folder)
{
  return SyncFolderIn(AT_FDCWD, folder.c_str());
}

int SyncFolderAt(int folderFd)
{
  return SyncFolderIn(folderFd, ".");
}
