/*
 * Turns each TPngFault into the text that EPngError carries as its message. InvalidCompressedData
 * adds a second line that names the zlib result code. Every enumerator has its own case, so the
 * final return only catches a value outside the enumeration.
 */
#include "PngFault.h"

#include <zlib.h>

namespace {

// The wording includes zlib's numeric code for each listed result.
std::string ZlibResultText(int code)
{
  switch (code) {
  case Z_STREAM_ERROR: return "stream error (-2)";
  case Z_BUF_ERROR: return "buffer error (-5)";
  case Z_MEM_ERROR: return "insufficient memory (-4)";
  case Z_ERRNO: return "file error (-1)";
  case Z_VERSION_ERROR: return "incompatible version (-6)";
  // Z_DATA_ERROR and any code not listed, including an unexpected one, read as a data error.
  default: return "data error (-3)";
  }
}

} // namespace

std::string PngFaultMessage(TPngFault fault, int zlibCode)
{
  switch (fault) {
  case TPngFault::InvalidSignature:
    return "The file being readed is not a valid \"Portable Network Graphics\" image because it contains "
           "an invalid header. This file may be corruped, try obtaining it again.";
  case TPngFault::HeaderNotFirst:
    return "This \"Portable Network Graphics\" image is not supported or it might be invalid.\n"
           "(IHDR chunk is not the first)";
  case TPngFault::UnknownCriticalChunk:
    return "This \"Portable Network Graphics\" image contains an unknown critical part which could not "
           "be decoded.";
  // The decoder also reports a chunk cut short by the end of the file, or one with an oversized
  // length, under this fault.
  case TPngFault::CrcError:
    return "This \"Portable Network Graphics\" image is not valid because it contains invalid pieces of "
           "data (crc error)";
  case TPngFault::HeaderCorrupt:
    return "The \"Portable Network Graphics\" image could not be loaded because one of its main piece of "
           "data (ihdr) might be corrupted";
  case TPngFault::SizeTooLarge:
    // The 65535 in the text matches PngMaxSide, the limit ParsePngHeader enforces.
    return "This \"Portable Network Graphics\" image is not supported because either it's width or "
           "height exceeds the maximum size, which is 65535 pixels length.";
  case TPngFault::UnknownCompression:
    return "This \"Portable Network Graphics\" image is encoded with an unknown compression scheme which "
           "could not be decoded.";
  case TPngFault::UnknownInterlace:
    return "This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not be "
           "decoded.";
  case TPngFault::InvalidPalette:
    return "The \"Portable Network Graphics\" image contains an invalid palette.";
  case TPngFault::InvalidCompressedData:
    // This is the only message that uses zlibCode. It comes from inflateInit or inflate, or is
    // Z_DATA_ERROR for a bad checksum or a preset dictionary.
    return "Could not decompress the image because it contains invalid compressed data.\n Description: " +
           ZlibResultText(zlibCode);
  case TPngFault::MissingImageParts:
    return "This \"Portable Network Graphics\" image is invalid because it has missing image parts.";
  case TPngFault::UnexpectedEnd:
    return "This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected "
           "end of the file.";
  case TPngFault::NoImageData:
    return "This \"Portable Network Graphics\" image contains no data.";
  case TPngFault::ZeroSize:
    return "This PNG image is invalid because its width or height is 0.";
  case TPngFault::BadColorTypeDepth:
    return "This PNG image is invalid because its colour type and bit depth are not a combination the "
           "format allows.";
  case TPngFault::UnknownFilterMethod:
    return "This PNG image uses an unknown filter method which could not be decoded.";
  case TPngFault::HeaderWrongLength:
    // ParsePngHeader reports a header shorter than 13 bytes as HeaderCorrupt first, so only a
    // longer one reaches this message.
    return "This PNG image is invalid because its header chunk (IHDR) is longer than 13 bytes.";
  case TPngFault::SecondHeader:
    return "This PNG image is invalid because it contains a second header chunk (IHDR).";
  case TPngFault::InvalidChunkType:
    return "This PNG image is invalid because a chunk type contains characters other than letters.";
  case TPngFault::MisplacedPalette:
    return "This PNG image is invalid because its palette (PLTE) is repeated or comes after the image "
           "data.";
  case TPngFault::MissingPalette:
    return "This PNG image is invalid because it uses indexed colour but has no palette (PLTE) before "
           "its image data.";
  case TPngFault::UnknownFilterType:
    return "This PNG image is invalid because a row of its image data uses an unknown filter type.";
  case TPngFault::PaletteIndexOutOfRange:
    return "This PNG image is invalid because a pixel refers to a colour beyond the end of its palette.";
  case TPngFault::ImageDataTooShort:
    return "This PNG image is invalid because its compressed image data ends before the last row.";
  }
  // Reached only for a value outside the enumeration, such as one cast from an integer.
  return "This PNG image could not be decoded.";
}
