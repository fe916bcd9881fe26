#include "PngInflater.h"
#include "PngFault.h"

#include <climits>

TPngInflater::TPngInflater()
{
  const int result = inflateInit(&Stream);
  if (result != Z_OK)
    throw EPngError(TPngFault::InvalidCompressedData, result);
}

TPngInflater::~TPngInflater()
{
  inflateEnd(&Stream);
}

void TPngInflater::Reset()
{
  inflateReset(&Stream);
}

void TPngInflater::SetInput(std::span<const std::uint8_t> input)
{
  Stream.next_in = const_cast<Bytef*>(input.data());
  Stream.avail_in = uInt(input.size());
}

TPngInflater::TStatus TPngInflater::Inflate(std::uint8_t* out, std::size_t capacity, std::size_t& produced)
{
  const uInt room = capacity > UINT_MAX ? UINT_MAX : uInt(capacity);
  Stream.next_out = out;
  Stream.avail_out = room;
  const int result = inflate(&Stream, Z_NO_FLUSH);
  produced = room - Stream.avail_out;
  if (result == Z_STREAM_END)
    return TStatus::StreamEnd;
  // A preset dictionary has no place in image data: the stream is invalid.
  if (result == Z_NEED_DICT)
    throw EPngError(TPngFault::InvalidCompressedData, Z_DATA_ERROR);
  if (result != Z_OK && result != Z_BUF_ERROR)
    throw EPngError(TPngFault::InvalidCompressedData, result);
  if (Stream.avail_out == 0)
    return TStatus::OutputFull;
  return TStatus::NeedInput;
}
