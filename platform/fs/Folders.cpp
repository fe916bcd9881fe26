#include "Folders.h"

#include <cerrno>
#include <fcntl.h>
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

} // namespace

bool MayWriteInFolder(const std::string& folder)
{
  // AT_EACCESS asks for the effective ids, which are the ones a later create runs under.
  return IsFolder(folder) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

int CreateFolders(const std::string& folder)
{
  if (folder.empty() || IsFolder(folder))
    return 0;
  const std::size_t slash = folder.find_last_of('/', folder.size() - 2);
  if (slash != std::string::npos && slash > 0)
    if (const int error = CreateFolders(folder.substr(0, slash)))
      return error;
  if (::mkdir(folder.c_str(), NewFolderMode) != 0 && errno != EEXIST)
    return errno;
  return IsFolder(folder) ? 0 : ENOTDIR;
}
