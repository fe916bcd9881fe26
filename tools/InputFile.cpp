#include "InputFile.h"
#include "AtomicFile.h"
#include "MapFile.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

TDescriptor::~TDescriptor()
{
  if (Fd >= 0)
    ::close(Fd);
}

std::string OpenError(const std::string& file, int error)
{
  return "Cannot open file \"" + FullPath(file) + "\". " + SystemErrorText(error);
}

std::string CreateError(const std::string& file, int error)
{
  return "Cannot create file \"" + FullPath(file) + "\". " + SystemErrorText(error);
}

std::uint64_t OpenInput(const std::string& file, TDescriptor& fd)
{
  fd.Fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd.Fd < 0)
    throw std::runtime_error(OpenError(file, errno));
  struct stat st {};
  if (::fstat(fd.Fd, &st) != 0)
    throw std::runtime_error(OpenError(file, errno));
  if (S_ISDIR(st.st_mode))
    throw std::runtime_error(OpenError(file, EISDIR));
  return std::uint64_t(st.st_size);
}

void WriteOutput(const std::string& file, const std::string& bytes)
{
  const int error = ReplaceFileContents(file, bytes);
  if (error != 0)
    throw std::runtime_error(CreateError(file, error));
}
