/*
 * Wraps a zlib inflate stream with zlib's own checksum turned off by inflateValidate. The Adler-32
 * is computed over the output here instead. Tail tracks the last four input bytes zlib consumed,
 * which at the stream's end are its stored checksum. Reset must restore both the check setting and
 * Adler.
 */
#include "PngInflater.h"
#include "PngAdler32.h"
#include "PngBytes.h"
#include "PngFault.h"

#include <climits>

TPngInflater::TPngInflater()
{
  const int result = inflateInit(&Stream);
  if (result != Z_OK)
    throw EPngError(TPngFault::InvalidCompressedData, result);
  inflateValidate(&Stream, 0);
  Adler = Adler32Initial;
}

TPngInflater::~TPngInflater()
{
  inflateEnd(&Stream);
}

void TPngInflater::Reset()
{
  inflateReset(&Stream);
  inflateValidate(&Stream, 0);
  Adler = Adler32Initial;
}

void TPngInflater::Consumed(const std::uint8_t* from, const std::uint8_t* to)
{
  const std::size_t count = std::size_t(to - from);
  // For example, consuming one byte keeps the last three old bytes, shifted down, and appends that
  // byte.
  const std::size_t kept = count >= sizeof Tail ? 0 : sizeof Tail - count;
  for (std::size_t i = 0; i < kept; ++i)
    Tail[i] = Tail[i + count];
  for (std::size_t i = kept; i < sizeof Tail; ++i)
    Tail[i] = to[std::ptrdiff_t(i) - std::ptrdiff_t(sizeof Tail)];
}

void TPngInflater::SetInput(std::span<const std::uint8_t> input)
{
  Stream.next_in = const_cast<Bytef*>(input.data());
  Stream.avail_in = uInt(input.size());
}

TPngInflater::TStatus TPngInflater::Inflate(std::uint8_t* out, std::size_t capacity, std::size_t& produced)
{
  // avail_out is a uInt, so a larger buffer is clamped and produced shows how much was used.
  const uInt room = capacity > UINT_MAX ? UINT_MAX : uInt(capacity);
  Stream.next_out = out;
  Stream.avail_out = room;
  const std::uint8_t* input = Stream.next_in;
  const int result = inflate(&Stream, Z_NO_FLUSH);
  produced = room - Stream.avail_out;
  Consumed(input, Stream.next_in);
  Adler = UpdateAdler32(Adler, out, produced);
  if (result == Z_STREAM_END) {
    if (ReadBigEndian32(Tail) != Adler)
      throw EPngError(TPngFault::InvalidCompressedData, Z_DATA_ERROR);
    return TStatus::StreamEnd;
  }
  // A preset dictionary has no place in image data: the stream is invalid.
  if (result == Z_NEED_DICT)
    throw EPngError(TPngFault::InvalidCompressedData, Z_DATA_ERROR);
  // Z_BUF_ERROR only means no progress could be made, so it is passed on as a need for more input
  // or output.
  if (result != Z_OK && result != Z_BUF_ERROR)
    throw EPngError(TPngFault::InvalidCompressedData, result);
  if (Stream.avail_out == 0)
    return TStatus::OutputFull;
  return TStatus::NeedInput;
}
