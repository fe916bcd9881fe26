#pragma once
// Where the decoder reads a datastream from: a block of memory, or an open file read through one
// buffer, so that memory stays small whatever the file's size and reading costs about one pass.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// A read of the file failed: the system's reason, not a fault of the datastream.
class EPngReadError : public std::runtime_error {
public:
  // what() is the system's text for the errno.
  explicit EPngReadError(int error);
  int Error;
};

class TPngSource {
public:
  // The largest window View hands out at once.
  static constexpr std::size_t MaxView = 1 << 16;

  virtual ~TPngSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Bytes [offset, offset + count), count <= MaxView, valid until the next call; shorter only at the
  // end of the data. Throws EPngError(UnexpectedEnd) when the data ends early, EPngReadError when a
  // read fails.
  virtual std::span<const std::uint8_t> View(std::uint64_t offset, std::size_t count) = 0;
};

class TPngMemorySource : public TPngSource {
public:
  explicit TPngMemorySource(std::span<const std::uint8_t> data) : Data(data) {}
  std::uint64_t Size() const override { return Data.size(); }
  std::span<const std::uint8_t> View(std::uint64_t offset, std::size_t count) override;

private:
  std::span<const std::uint8_t> Data;
};

// Reads an open file descriptor (not owned) by position, a large block at a time: the decoder's
// many small requests (twelve bytes for an empty chunk) are served from the block.
class TPngFileSource : public TPngSource {
public:
  static constexpr std::size_t BufferBytes = std::size_t(1) << 20;

  TPngFileSource(int fd, std::uint64_t size) : Fd(fd), FileSize(size), Buffer(BufferBytes) {}
  std::uint64_t Size() const override { return FileSize; }
  std::span<const std::uint8_t> View(std::uint64_t offset, std::size_t count) override;

private:
  void Fill(std::uint64_t offset);

  int Fd;
  std::uint64_t FileSize;
  std::vector<std::uint8_t> Buffer;
  std::uint64_t BufferStart = 0;
  std::size_t BufferSize = 0;
};
