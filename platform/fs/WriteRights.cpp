/*
 * Decides, for the effective user, whether a file may be written and whether its folder entry may
 * be replaced.
 */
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
  // Root passes the access check whatever the mode, so for root the mode's write bits decide.
  if (::geteuid() == RootUser)
    return (st.st_mode & AnyWriteBit) != 0 ? 0 : NoteFailedCall("", EACCES);
  // AT_EACCESS asks for the effective ids, which are the ones a later open runs under.
  return ::faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : CallFailed("faccessat");
}

int FolderReplaceRights(int folderFd, const struct stat& folder, const struct stat& target, bool& mayReplace)
{
  mayReplace = false;
  if (::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
    return errno == EACCES || errno == EPERM || errno == EROFS ? 0 : CallFailed("faccessat");
  const uid_t user = ::geteuid();
  // In a sticky folder only root, the file's owner or the folder's owner may replace an entry.
  mayReplace = (folder.st_mode & S_ISVTX) == 0 || user == RootUser || target.st_uid == user || folder.st_uid == user;
  return 0;
}
