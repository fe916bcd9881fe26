/*
 * Serves byte windows of a datastream from a memory span, or from a file read by position into one
 * reused block that is refilled whenever a request falls outside it.
 */
#include "PngSource.h"
#include "PngFault.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

EPngReadError::EPngReadError(int error) : std::runtime_error(std::strerror(error)), Error(error) {}

std::span<const std::uint8_t> TPngMemorySource::View(std::uint64_t offset, std::size_t count)
{
  if (offset >= Data.size())
    return {};
  return Data.subspan(std::size_t(offset), std::min<std::uint64_t>(count, Data.size() - offset));
}

void TPngFileSource::Fill(std::uint64_t offset)
{
  // As much of the block as the file has past offset.
  const std::size_t wanted = std::size_t(std::min<std::uint64_t>(Buffer.size(), FileSize - offset));
  BufferSize = 0;
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t n = ::pread(Fd, Buffer.data() + got, wanted - got, off_t(offset + got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw EPngReadError(errno);
    // End of file: the file is shorter than FileSize, which View reports.
    if (n == 0)
      break;
    got += std::size_t(n);
  }
  BufferStart = offset;
  BufferSize = got;
}

std::span<const std::uint8_t> TPngFileSource::View(std::uint64_t offset, std::size_t count)
{
  if (offset >= FileSize)
    return {};
  const std::size_t wanted = std::size_t(std::min<std::uint64_t>({count, MaxView, FileSize - offset}));
  // Refill when any part of the request lies outside the block.
  if (offset < BufferStart || offset + wanted > BufferStart + BufferSize)
    Fill(offset);
  // The file shrank under us: the datastream ends early.
  if (offset + wanted > BufferStart + BufferSize)
    throw EPngError(TPngFault::UnexpectedEnd);
  return {Buffer.data() + (offset - BufferStart), wanted};
}
