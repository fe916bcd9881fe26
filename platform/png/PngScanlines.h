#pragma once
// Cuts the inflated image data into the rows of each pass, checks and unfilters each row and hands
// it on. Memory stays at a few rows for large images; small ones are inflated in one piece.

#include "PngAdam7.h"
#include "PngInflater.h"
#include "PngRowSink.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class TPngScanlines {
public:
  // Image data up to this size is inflated into one buffer; beyond it, through a window of rows.
  static constexpr std::uint64_t WholeDataLimit = 4u << 20;
  static constexpr std::size_t WindowBytes = 256u << 10;

  TPngScanlines(const TPngHeader& header, const TPngColorMap& colors, TPngRowSink& sink);

  // Consumes the compressed bytes of one IDAT chunk (or part of one). Throws EPngError.
  void Feed(std::span<const std::uint8_t> compressed);
  bool RowsDone() const { return PassIndex >= Passes.Count; }

private:
  void ProcessRows();
  void Compact();
  void NextRow();

  const TPngHeader& Header;
  const TPngColorMap& Colors;
  TPngRowSink& Sink;
  TPngPassList Passes;
  TPngInflater Inflater;
  int Stride = 1;
  bool StreamEnded = false;

  std::unique_ptr<std::uint8_t[]> Buffer;
  std::size_t Capacity = 0;
  std::size_t Fill = 0;
  std::size_t Start = 0;
  std::unique_ptr<std::uint8_t[]> PrevCopy;
  const std::uint8_t* Prev = nullptr;

  int PassIndex = 0;
  std::uint32_t RowInPass = 0;
  std::size_t RowBytes = 0; // of the current pass, without the filter byte
};
