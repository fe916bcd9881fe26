#pragma once
// Cuts the inflated image data into the rows of each pass, checks and unfilters each row and hands
// it on. Memory stays at a few rows for large images; small ones are inflated in one piece.

#include "PngAdam7.h"
#include "PngInflater.h"
#include "PngRowSink.h"

#include <cstddef>
#include <cstdint>
#include <span>

class TPngScanlines {
public:
  // Image data up to this size is inflated into one buffer; beyond it, through a window of rows.
  static constexpr std::uint64_t WholeDataLimit = 4u << 20;
  static constexpr std::size_t WindowBytes = 256u << 10;
  // Output of one inflate call: rows are unfiltered while they are still in the fastest cache.
  static constexpr std::size_t InflateStep = 32u << 10;

  TPngScanlines(const TPngHeader& header, const TPngColorMap& colors, TPngRowSink& sink);
  ~TPngScanlines();
  TPngScanlines(const TPngScanlines&) = delete;
  TPngScanlines& operator=(const TPngScanlines&) = delete;

  // Consumes the compressed bytes of one IDAT chunk (or part of one). Throws EPngError.
  void Feed(std::span<const std::uint8_t> compressed);
  bool RowsDone() const { return PassIndex >= Passes.Count; }
  // False once the rows are complete, or once the budget is spent and the compressed bytes fed
  // since could still hold the rest of the rows.
  bool NeedsMoreData() const;

  struct TScratch;

private:
  void ProcessRows();
  void Compact();
  void NextRow();

  const TPngHeader& Header;
  const TPngColorMap& Colors;
  TPngRowSink& Sink;
  TPngPassList Passes;
  TScratch* Scratch = nullptr;
  bool OwnScratch = false;
  int Stride = 1;
  bool StreamEnded = false;
  std::uint64_t Budget = 0;
  std::uint64_t Produced = 0;
  std::uint64_t TotalBytes = 0;
  bool Abandoned = false;
  std::uint64_t UncheckedInput = 0;

  std::uint8_t* Buffer = nullptr;
  std::size_t Capacity = 0;
  std::size_t Fill = 0;
  std::size_t Start = 0;
  std::uint8_t* PrevCopy = nullptr;
  const std::uint8_t* Prev = nullptr;

  int PassIndex = 0;
  std::uint32_t RowInPass = 0;
  std::size_t RowBytes = 0; // of the current pass, without the filter byte
};
