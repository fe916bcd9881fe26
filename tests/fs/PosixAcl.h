#pragma once
// POSIX ACLs as the kernel stores them in system.posix_acl_access (a file's) and
// system.posix_acl_default (a folder's), for tests that set them without the acl tools.

#include <sys/xattr.h>

#include <cstdint>
#include <filesystem>
#include <string>

inline constexpr const char* AccessAclAttribute = "system.posix_acl_access";
inline constexpr const char* DefaultAclAttribute = "system.posix_acl_default";

// user::rw-, user:65534:r--, group::r--, mask::r--, other::---: one other user may read.
inline std::string OneReaderAcl()
{
  const auto entry = [](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
    std::string bytes(8, '\0');
    for (int i = 0; i < 2; ++i) {
      bytes[std::size_t(i)] = char(tag >> (8 * i));
      bytes[std::size_t(2 + i)] = char(perm >> (8 * i));
    }
    for (int i = 0; i < 4; ++i)
      bytes[std::size_t(4 + i)] = char(id >> (8 * i));
    return bytes;
  };
  constexpr std::uint32_t NoId = 0xFFFFFFFF;
  return std::string("\x02\0\0\0", 4) + entry(0x01, 6, NoId) + entry(0x02, 4, 65534) + entry(0x04, 4, NoId) +
         entry(0x10, 4, NoId) + entry(0x20, 0, NoId);
}

// Sets an ACL attribute; false where the filesystem has no ACLs.
inline bool SetAcl(const std::filesystem::path& path, const char* attribute, const std::string& acl)
{
  return ::setxattr(path.c_str(), attribute, acl.data(), acl.size(), 0) == 0;
}

// An attribute's value, or "<none>".
inline std::string Attribute(const std::filesystem::path& path, const char* name)
{
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  return size < 0 ? "<none>" : value.substr(0, std::size_t(size));
}
