#include "WriteRights.h"
#include "FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr mode_t AnyWriteBit = 0222;
constexpr uid_t RootUser = 0;

} // namespace

int FileWriteError(int folderFd, const std::string& name, const struct stat& st)
{
  if (::geteuid() == RootUser)
    return (st.st_mode & AnyWriteBit) != 0 ? 0 : NoteFailedCall("", EACCES);
  // AT_EACCESS asks for the effective ids, which are the ones a later open runs under.
  return ::faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : CallFailed("faccessat");
}

bool MayReplaceInFolder(int folderFd, const struct stat& target)
{
  struct stat dir {};
  if (::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) != 0 || ::fstat(folderFd, &dir) != 0)
    return false;
  const uid_t user = ::geteuid();
  return (dir.st_mode & S_ISVTX) == 0 || user == RootUser || target.st_uid == user || dir.st_uid == user;
}
