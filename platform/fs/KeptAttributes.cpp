#include "KeptAttributes.h"

#include <cerrno>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::string_view FileCapability = "security.capability";

// The attribute names of path, each ended by a NUL, read again while they grow meanwhile.
int AttributeNames(const std::string& path, std::string& names)
{
  for (;;) {
    const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
    if (size < 0) {
      // A filesystem without extended attributes has none to keep.
      if (errno != ENOTSUP)
        return errno;
      names.clear();
      return 0;
    }
    names.resize(std::size_t(size));
    const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(std::size_t(got));
      return 0;
    }
    if (errno != ERANGE)
      return errno;
  }
}

// 0 with the value, ENODATA when the attribute went away meanwhile, or the errno.
int AttributeValue(const std::string& path, const char* name, std::string& value)
{
  for (;;) {
    const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
    if (size < 0)
      return errno;
    value.resize(std::size_t(size));
    const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(std::size_t(got));
      return 0;
    }
    if (errno != ERANGE)
      return errno;
  }
}

int CopyAttributes(const std::string& from, int to)
{
  std::string names;
  if (const int error = AttributeNames(from, names); error != 0)
    return error;
  std::string value;
  for (std::size_t at = 0; at < names.size();) {
    const std::string_view name(names.c_str() + at);
    at += name.size() + 1;
    if (name == FileCapability)
      continue;
    if (const int error = AttributeValue(from, name.data(), value); error != 0) {
      if (error == ENODATA)
        continue;
      return error;
    }
    if (::fsetxattr(to, name.data(), value.data(), value.size(), 0) != 0)
      return errno;
  }
  return 0;
}

} // namespace

int KeepOwnerAndAttributes(const std::string& from, const struct stat& st, int to)
{
  struct stat now {};
  if (::fstat(to, &now) != 0)
    return errno;
  if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(to, st.st_uid, st.st_gid) != 0)
    return errno;
  return CopyAttributes(from, to);
}
