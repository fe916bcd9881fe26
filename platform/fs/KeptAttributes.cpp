#include "KeptAttributes.h"
#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view FileCapability = "security.capability";
constexpr std::string_view ProcFdFolder = "/proc/self/fd/";

// The old file whose attributes are read: open for reading, or where the user may not read it, by
// a path descriptor, whose name under /proc the path calls follow to the file itself.
class TAttributeSource {
public:
  TAttributeSource() = default;
  ~TAttributeSource()
  {
    if (Fd >= 0)
      ::close(Fd);
  }
  TAttributeSource(const TAttributeSource&) = delete;
  TAttributeSource& operator=(const TAttributeSource&) = delete;

  int Open(int folderFd, const std::string& name, const struct stat& st)
  {
    Fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0 && errno == EACCES) {
      Fd = ::openat(folderFd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
      ProcPath = std::string(ProcFdFolder) + std::to_string(Fd);
    }
    if (Fd < 0)
      return CallFailed("openat");
    struct stat now {};
    if (::fstat(Fd, &now) != 0)
      return CallFailed("fstat");
    // Another file took the name since it was checked.
    return now.st_dev == st.st_dev && now.st_ino == st.st_ino ? 0 : NoteFailedCall("", EAGAIN);
  }
  ssize_t List(char* names, std::size_t size) const
  {
    return ProcPath.empty() ? ::flistxattr(Fd, names, size) : ::listxattr(ProcPath.c_str(), names, size);
  }
  ssize_t Get(const char* name, char* value, std::size_t size) const
  {
    return ProcPath.empty() ? ::fgetxattr(Fd, name, value, size) : ::getxattr(ProcPath.c_str(), name, value, size);
  }

private:
  int Fd = -1;
  std::string ProcPath;
};

// An answer of changing length, asked for its size and then for itself, again while it grows
// meanwhile; 0 or the errno.
template <class TAsk>
int ReadGrowing(TAsk ask, std::string& out)
{
  for (;;) {
    const ssize_t size = ask(nullptr, 0);
    if (size < 0)
      return errno;
    out.resize(std::size_t(size));
    const ssize_t got = ask(out.data(), out.size());
    if (got >= 0) {
      out.resize(std::size_t(got));
      return 0;
    }
    if (errno != ERANGE)
      return errno;
  }
}

// The attribute names a list call gives, none on a filesystem without extended attributes.
template <class TList>
int AttributeNames(TList list, std::vector<std::string>& names)
{
  std::string packed;
  if (const int error = ReadGrowing(list, packed); error != 0)
    return error == ENOTSUP ? 0 : NoteFailedCall("flistxattr", error);
  for (std::size_t at = 0; at < packed.size();) {
    names.emplace_back(packed.c_str() + at);
    at += names.back().size() + 1;
  }
  return 0;
}

} // namespace

int KeepOwner(const struct stat& st, int to)
{
  struct stat now {};
  if (::fstat(to, &now) != 0)
    return CallFailed("fstat");
  if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(to, st.st_uid, st.st_gid) != 0)
    return CallFailed("fchown");
  return 0;
}

int KeepAttributes(int folderFd, const std::string& name, const struct stat& st, int to)
{
  TAttributeSource from;
  if (const int error = from.Open(folderFd, name, st); error != 0)
    return error;
  std::vector<std::string> kept;
  if (const int error = AttributeNames([&](char* out, std::size_t size) { return from.List(out, size); }, kept);
      error != 0)
    return error;
  std::erase(kept, std::string(FileCapability));
  std::string value;
  for (const std::string& attribute : kept) {
    const int error =
      ReadGrowing([&](char* out, std::size_t size) { return from.Get(attribute.c_str(), out, size); }, value);
    // One that went away meanwhile is not kept.
    if (error == ENODATA)
      continue;
    if (error != 0)
      return NoteFailedCall("fgetxattr", error);
    if (::fsetxattr(to, attribute.c_str(), value.data(), value.size(), 0) != 0)
      return CallFailed("fsetxattr");
  }
  std::vector<std::string> present;
  if (const int error =
        AttributeNames([&](char* out, std::size_t size) { return ::flistxattr(to, out, size); }, present);
      error != 0)
    return error;
  for (const std::string& attribute : present) {
    if (std::find(kept.begin(), kept.end(), attribute) == kept.end() &&
        ::fremovexattr(to, attribute.c_str()) != 0 && errno != ENODATA)
      return CallFailed("fremovexattr");
  }
  return 0;
}
