/*
 * Loops write and pread until every byte has moved, retrying on EINTR and continuing after short
 * writes.
 */
#include "WholeWrites.h"
#include "FileError.h"

#include <cerrno>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t CopyBlockBytes = std::size_t(1) << 16;

} // namespace

int WriteAll(int fd, std::string_view bytes)
{
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return CallFailed("write");
    }
    // A short write moves the view past what was written, and the loop writes the rest.
    bytes.remove_prefix(std::size_t(n));
  }
  return 0;
}

int CopyContents(int from, int to)
{
  std::vector<char> block(CopyBlockBytes);
  // Reading by offset leaves from's file position untouched; to advances through each write.
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(from, block.data(), block.size(), offset);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return CallFailed("pread");
    }
    if (n == 0)
      return 0;
    if (const int error = WriteAll(to, {block.data(), std::size_t(n)}); error != 0)
      return error;
    offset += n;
  }
}
