#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t NewFileMode = 0666;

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

} // namespace

int ReplaceFileContents(const std::string& path, std::string_view bytes)
{
  // A directory standing at the target is refused before anything is written.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return EISDIR;

  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return errno;

  // Keep an existing file's permission bits; a new one gets the usual default.
  mode_t mode = NewFileMode;
  if (::stat(path.c_str(), &st) == 0)
    mode = st.st_mode & 07777;
  else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }

  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fchmod(fd, mode) != 0)
    error = errno;
  if (error == 0 && ::fsync(fd) != 0)
    error = errno;
  if (::close(fd) != 0 && error == 0)
    error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
    error = errno;
  if (error != 0)
    ::unlink(temp.c_str());
  return error;
}

std::string SystemErrorText(int error)
{
  std::string text = std::strerror(error);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}
