#include "WriteRights.h"
#include "Folders.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr mode_t AnyWriteBit = 0222;
constexpr uid_t RootUser = 0;

} // namespace

int FileWriteError(const std::string& path, const struct stat& st)
{
  if (::geteuid() == RootUser)
    return (st.st_mode & AnyWriteBit) != 0 ? 0 : EACCES;
  // AT_EACCESS asks for the effective ids, which are the ones a later open runs under.
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool MayReplaceInFolder(const std::string& folder, const struct stat& target)
{
  struct stat dir {};
  if (!MayWriteInFolder(folder) || ::stat(folder.c_str(), &dir) != 0)
    return false;
  const uid_t user = ::geteuid();
  return (dir.st_mode & S_ISVTX) == 0 || user == RootUser || target.st_uid == user || dir.st_uid == user;
}
