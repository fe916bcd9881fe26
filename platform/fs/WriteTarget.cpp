#include "WriteTarget.h"
#include "FileError.h"
#include "Folders.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MaxLinkHops = 40;
constexpr mode_t SharedFolderBits = S_ISVTX | S_IWOTH;

} // namespace

bool MayFollowLink(const struct stat& link, const std::string& folder)
{
  if (link.st_uid == ::geteuid())
    return true;
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0)
    return false;
  return (dir.st_mode & SharedFolderBits) != SharedFolderBits || dir.st_uid == link.st_uid;
}

int ResolveWriteTarget(const std::string& path, TWriteTarget& target)
{
  std::filesystem::path current = path;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT)
        return CallFailed("lstat");
      target = {current.string(), false, {}};
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      target = {current.string(), true, st};
      return 0;
    }
    if (!MayFollowLink(st, FolderOf(current.string())))
      return NoteFailedCall("", EACCES);
    std::string next(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), next.data(), next.size());
    if (n < 0)
      return CallFailed("readlink");
    next.resize(std::size_t(n));
    current = current.parent_path() / next;
  }
  return NoteFailedCall("", ELOOP);
}

int OpenTargetFolder(const std::string& path, int& folderFd, std::string& name)
{
  TWriteTarget target;
  if (const int error = ResolveWriteTarget(path, target); error != 0)
    return error;
  name = std::filesystem::path(target.Path).filename().string();
  if (name.empty())
    return NoteFailedCall("", EISDIR);
  // The folder's own last part may be a link too; the parts before it the kernel resolves.
  TWriteTarget folder;
  if (const int error = ResolveWriteTarget(FolderOf(target.Path), folder); error != 0)
    return error;
  const int fd = ::openat(AT_FDCWD, folder.Path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return CallFailed("openat");
  folderFd = fd;
  return 0;
}
