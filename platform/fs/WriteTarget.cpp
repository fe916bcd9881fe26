#include "WriteTarget.h"
#include "FileError.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MaxLinkHops = 40;
constexpr mode_t SharedFolderBits = S_ISVTX | S_IWOTH;

bool IsSharedFolder(const struct stat& folder)
{
  return (folder.st_mode & SharedFolderBits) == SharedFolderBits;
}

// The parts of a path, in order, with empty ones and "." left out.
void PushParts(const std::string& path, std::deque<std::string>& parts)
{
  std::deque<std::string> found;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    if (std::string part = path.substr(at, end - at); !part.empty() && part != ".")
      found.push_back(std::move(part));
    at = end + 1;
  }
  parts.insert(parts.begin(), found.begin(), found.end());
}

bool EndsInFolder(const std::string& path)
{
  if (path.empty() || path.back() == '/')
    return true;
  const std::size_t slash = path.find_last_of('/');
  const std::string last = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return last == "." || last == "..";
}

// The status of a descriptor just opened (or the open's failure); on failure it is closed.
int StatusOfOpened(int fd, struct stat& st)
{
  if (fd < 0)
    return CallFailed("openat");
  if (::fstat(fd, &st) == 0)
    return 0;
  const int error = CallFailed("fstat");
  ::close(fd);
  return error;
}

// The folder a walk is in: a path descriptor and its status.
class TWalkFolder {
public:
  ~TWalkFolder()
  {
    if (Fd >= 0)
      ::close(Fd);
  }
  int StartAt(const char* path)
  {
    return Enter(::openat(AT_FDCWD, path, O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  // Takes fd (a folder, its status st) as the folder the walk is in.
  void Take(int fd, const struct stat& st)
  {
    if (Fd >= 0)
      ::close(Fd);
    Fd = fd;
    Status = st;
  }
  int Release()
  {
    const int fd = Fd;
    Fd = -1;
    return fd;
  }

  int Fd = -1;
  struct stat Status {};

private:
  int Enter(int fd)
  {
    struct stat st {};
    if (const int error = StatusOfOpened(fd, st); error != 0)
      return error;
    Take(fd, st);
    return 0;
  }
};

// The text of the link open as fd (a path descriptor of the link itself).
int LinkText(int fd, std::string& text)
{
  text.assign(PATH_MAX, '\0');
  const ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
  if (n < 0)
    return CallFailed("readlinkat");
  text.resize(std::size_t(n));
  return text.empty() ? NoteFailedCall("", ENOENT) : 0;
}

} // namespace

bool MayFollowLink(const struct stat& link, const struct stat& folder)
{
  return link.st_uid == ::geteuid() || !IsSharedFolder(folder) || folder.st_uid == link.st_uid;
}

bool MayOpenInFolder(const struct stat& file, const struct stat& folder)
{
  return file.st_uid == ::geteuid() || !IsSharedFolder(folder) || folder.st_uid == file.st_uid;
}

int OpenWriteTarget(const std::string& path, TWriteTarget& target)
{
  if (path.empty())
    return NoteFailedCall("", ENOENT);
  if (EndsInFolder(path))
    return NoteFailedCall("", EISDIR);
  TWalkFolder folder;
  if (const int error = folder.StartAt(path.front() == '/' ? "/" : "."); error != 0)
    return error;
  std::deque<std::string> parts;
  PushParts(path, parts);
  for (int hops = 0; !parts.empty();) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const bool last = parts.empty();
    // A folder is opened as one, so that an automount point on the way is mounted; a link or a
    // file in a folder's place is then opened as what it is.
    int fd = last ? -1 : ::openat(folder.Fd, part.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
    if (last || (fd < 0 && errno == ENOTDIR))
      fd = ::openat(folder.Fd, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const auto found = [&](bool exists, const struct stat& st) {
      target.Name = part;
      target.Exists = exists;
      target.Status = st;
      target.FolderStatus = folder.Status;
      target.FolderFd = folder.Release();
      return 0;
    };
    struct stat st {};
    if (fd < 0 && errno == ENOENT && last)
      return found(false, st);
    if (const int error = StatusOfOpened(fd, st); error != 0)
      return error;
    if (S_ISLNK(st.st_mode)) {
      std::string text;
      int error = ++hops > MaxLinkHops ? NoteFailedCall("", ELOOP) : 0;
      if (error == 0 && !MayFollowLink(st, folder.Status))
        error = NoteFailedCall("", EACCES);
      if (error == 0)
        error = LinkText(fd, text);
      ::close(fd);
      if (error != 0)
        return error;
      if (last && EndsInFolder(text))
        return NoteFailedCall("", EISDIR);
      if (text.front() == '/' && (error = folder.StartAt("/")) != 0)
        return error;
      PushParts(text, parts);
      continue;
    }
    if (S_ISDIR(st.st_mode) && !last) {
      folder.Take(fd, st);
      continue;
    }
    ::close(fd);
    if (!last)
      return NoteFailedCall("", ENOTDIR);
    if (S_ISDIR(st.st_mode))
      return NoteFailedCall("", EISDIR);
    return found(true, st);
  }
  return NoteFailedCall("", EISDIR);
}
