#include "InputFile.h"
#include "AtomicFile.h"
#include "MapFile.h"
#include "RegularFile.h"

#include <stdexcept>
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
  const TReadableFile input = OpenRegularFile(file);
  if (input.Error != 0)
    throw std::runtime_error(OpenError(file, input.Error));
  fd.Fd = input.Fd;
  return input.Size;
}

void WriteOutput(const std::string& file, const std::string& bytes)
{
  const int error = ReplaceFileContents(file, bytes);
  if (error != 0)
    throw std::runtime_error(CreateError(file, error));
}
