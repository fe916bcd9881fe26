#pragma once
// The zlib stream of the image data, inflated piece by piece as the IDAT chunks arrive. The
// stream's Adler-32 is checked here rather than by zlib, which does it a byte at a time.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>

class TPngInflater {
public:
  enum class TStatus { NeedInput, OutputFull, StreamEnd };

  TPngInflater();
  ~TPngInflater();
  TPngInflater(const TPngInflater&) = delete;
  TPngInflater& operator=(const TPngInflater&) = delete;

  // Ready for a new stream, keeping zlib's memory.
  void Reset();
  void SetInput(std::span<const std::uint8_t> input);
  std::size_t PendingInput() const { return Stream.avail_in; }
  // Inflates into [out, out + capacity); `produced` tells how much was written. Throws EPngError
  // (InvalidCompressedData with zlib's result) on a fault in the stream.
  TStatus Inflate(std::uint8_t* out, std::size_t capacity, std::size_t& produced);

private:
  void Consumed(const std::uint8_t* from, const std::uint8_t* to);

  z_stream Stream{};
  std::uint32_t Adler = 0;
  // The last four bytes of input zlib took: at the stream's end, its stored Adler-32.
  std::uint8_t Tail[4] = {};
};
