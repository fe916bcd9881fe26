/*
 * Opens and reads input files and replaces output files for the map tool, turning each failure
 * into a runtime_error worded by the shared error-text helpers. TDescriptor owns the descriptor
 * that OpenInput fills and closes it when it goes out of scope, also when a later step throws.
 */
#include "InputFile.h"
#include "AtomicFile.h"
#include "MapFile.h"
#include "RegularFile.h"

#include <cerrno>
#include <stdexcept>
#include <unistd.h>

TDescriptor::~TDescriptor()
{
  // Minus one stands for no descriptor, the value callers start from before OpenInput fills it.
  if (Fd >= 0)
    ::close(Fd);
}

std::uint64_t OpenInput(const std::string& file, TDescriptor& fd)
{
  const TReadableFile input = OpenRegularFile(file);
  if (input.Error != 0)
    throw std::runtime_error(OpenErrorText(file, input.Error));
  fd.Fd = input.Fd;
  return input.Size;
}

std::string ReadInput(const std::string& file, std::uint64_t maxBytes, const std::string& tooLarge)
{
  TDescriptor fd(-1);
  const std::uint64_t size = OpenInput(file, fd);
  if (size > maxBytes)
    throw std::runtime_error(tooLarge);
  std::string bytes(std::size_t(size), '\0');
  std::size_t got = 0;
  // A zero read ends the loop before the size seen at open, and the string is then cut to the
  // bytes read.
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.Fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw std::runtime_error(ReadErrorText(file, errno));
    if (n == 0)
      break;
    got += std::size_t(n);
  }
  bytes.resize(got);
  return bytes;
}

void WriteOutput(const std::string& file, const std::string& bytes)
{
  const TReplaceResult result = ReplaceFile(file, bytes);
  if (result.Error != 0)
    throw std::runtime_error(result.Landed ? FolderSyncErrorText(file, result.Error)
                                           : CreateErrorText(file, result.Error));
}
