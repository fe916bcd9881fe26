#include "AtomicFile.h"
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 07777;
constexpr mode_t AnyWriteBit = 0222;
// Short and free of the target's name, so a target of the longest legal name can be saved too.
constexpr const char* TempName = ".veltrana-XXXXXX";

int WriteAll(int fd, std::string_view bytes)
{
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    bytes.remove_prefix(std::size_t(n));
  }
  return 0;
}

mode_t DefaultMode()
{
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return NewFileMode & ~mask;
}

} // namespace

TAtomicFile::~TAtomicFile()
{
  if (Fd >= 0)
    ::close(Fd);
  if (!Temp.empty())
    ::unlink(Temp.c_str());
}

int TAtomicFile::Open(const std::string& path)
{
  if (const int error = ResolveLinks(path, Target); error != 0)
    return error;

  // Root passes every permission check, so the target's own mode is read here: a file marked
  // read-only for everyone is not replaced.
  struct stat st {};
  if (::stat(Target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode))
      return EISDIR;
    if (!S_ISREG(st.st_mode))
      return NotRegularFileError;
    if ((st.st_mode & AnyWriteBit) == 0)
      return EACCES;
    Mode = st.st_mode & PermissionBits;
  } else if (errno != ENOENT) {
    return errno;
  } else {
    Mode = DefaultMode();
  }

  std::filesystem::path folder = std::filesystem::path(Target).parent_path();
  std::string temp = (folder.empty() ? std::filesystem::path(TempName) : folder / TempName).string();
  Fd = ::mkstemp(temp.data());
  if (Fd < 0)
    return errno;
  Temp = std::move(temp);
  return 0;
}

int TAtomicFile::Commit()
{
  int error = 0;
  if (::fchmod(Fd, Mode) != 0)
    error = errno;
  if (error == 0 && ::fsync(Fd) != 0)
    error = errno;
  if (::close(Fd) != 0 && error == 0)
    error = errno;
  Fd = -1;
  if (error == 0 && ::rename(Temp.c_str(), Target.c_str()) != 0)
    error = errno;
  if (error == 0)
    Temp.clear();
  return error;
}

int ReplaceFileContents(const std::string& path, std::string_view bytes)
{
  TAtomicFile file;
  if (const int error = file.Open(path); error != 0)
    return error;
  if (const int error = WriteAll(file.Descriptor(), bytes); error != 0)
    return error;
  return file.Commit();
}
