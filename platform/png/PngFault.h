#pragma once
// The closed set of reasons the decoder refuses a file, each with the one message the user reads.

#include <stdexcept>
#include <string>

enum class TPngFault {
  // Faults whose wording users of the old program already know.
  InvalidSignature,
  HeaderNotFirst,
  UnknownCriticalChunk,
  CrcError,
  HeaderCorrupt,
  SizeTooLarge,
  UnknownCompression,
  UnknownInterlace,
  InvalidPalette,
  InvalidCompressedData,
  MissingImageParts,
  UnexpectedEnd,
  NoImageData,
  // Faults of our own.
  ZeroSize,
  BadColorTypeDepth,
  UnknownFilterMethod,
  HeaderWrongLength,
  SecondHeader,
  InvalidChunkType,
  MisplacedPalette,
  MissingPalette,
  UnknownFilterType,
  PaletteIndexOutOfRange,
  ImageDataTooShort,
};

// The message for a fault; InvalidCompressedData takes the zlib result code for its second line.
std::string PngFaultMessage(TPngFault fault, int zlibCode = 0);

class EPngError : public std::runtime_error {
public:
  explicit EPngError(TPngFault fault, int zlibCode = 0)
    : std::runtime_error(PngFaultMessage(fault, zlibCode)), Fault(fault) {}
  TPngFault Fault;
};
