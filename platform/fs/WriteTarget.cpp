#include "WriteTarget.h"
#include "Folders.h"

#include <cerrno>
#include <climits>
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
        return errno;
      target = {current.string(), false, {}};
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      target = {current.string(), true, st};
      return 0;
    }
    if (!MayFollowLink(st, FolderOf(current.string())))
      return EACCES;
    std::string next(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), next.data(), next.size());
    if (n < 0)
      return errno;
    next.resize(std::size_t(n));
    current = current.parent_path() / next;
  }
  return ELOOP;
}
