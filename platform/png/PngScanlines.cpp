#include "PngScanlines.h"
#include "PngFault.h"
#include "PngUnfilter.h"

#include <algorithm>
#include <cstring>

namespace {

// Deflate cannot expand one input byte to more than this many output bytes: a 258-byte match coded
// in two bits.
constexpr std::uint64_t MaxDeflateRatio = 1032;

} // namespace

TPngScanlines::TPngScanlines(const TPngHeader& header, const TPngColorMap& colors, TPngRowSink& sink)
  : Header(header), Colors(colors), Sink(sink), Passes(PngPasses(header)), Stride(PngFilterStride(header))
{
  const std::uint64_t total = PngImageDataBytes(header);
  TotalBytes = total;
  Budget = sink.CheckBudget();
  const std::size_t widestRow = std::size_t(PngRowBytes(header, header.Width)) + 1;
  Capacity = total <= WholeDataLimit ? std::size_t(total) : std::max(WindowBytes, 2 * widestRow);
  Buffer.reset(new std::uint8_t[Capacity]);
  if (Passes.Count > 0)
    RowBytes = std::size_t(PngRowBytes(header, Passes.Pass[0].Width));
}

bool TPngScanlines::NeedsMoreData() const
{
  if (RowsDone())
    return false;
  if (!Abandoned)
    return true;
  return UncheckedInput * MaxDeflateRatio + MaxDeflateRatio < TotalBytes - Produced;
}

void TPngScanlines::Feed(std::span<const std::uint8_t> compressed)
{
  if (StreamEnded)
    return;
  if (Abandoned) {
    UncheckedInput += compressed.size();
    return;
  }
  Inflater.SetInput(compressed);
  for (;;) {
    if (!RowsDone() && Produced >= Budget) {
      Abandoned = true;
      UncheckedInput = Inflater.PendingInput();
      return;
    }
    std::size_t produced = 0;
    if (RowsDone()) {
      // Rows complete: read on to the stream's end only to find faults in it.
      const auto status = Inflater.Inflate(Buffer.get(), Capacity, produced);
      if (status == TPngInflater::TStatus::StreamEnd)
        StreamEnded = true;
      if (status != TPngInflater::TStatus::OutputFull)
        return;
      continue;
    }
    const auto status = Inflater.Inflate(Buffer.get() + Fill, Capacity - Fill, produced);
    Fill += produced;
    Produced += produced;
    ProcessRows();
    if (status == TPngInflater::TStatus::StreamEnd) {
      StreamEnded = true;
      if (!RowsDone())
        throw EPngError(TPngFault::ImageDataTooShort);
      return;
    }
    if (status == TPngInflater::TStatus::NeedInput)
      return;
    if (!RowsDone())
      Compact();
  }
}

void TPngScanlines::ProcessRows()
{
  const bool checkIndices = Header.ColorType == TPngColorType::Palette;
  while (!RowsDone() && Fill - Start >= RowBytes + 1) {
    std::uint8_t* line = Buffer.get() + Start;
    std::uint8_t* row = line + 1;
    if (!UnfilterRow(line[0], row, Prev, RowBytes, Stride))
      throw EPngError(TPngFault::UnknownFilterType);
    const TPngPass& pass = Passes.Pass[std::size_t(PassIndex)];
    if (checkIndices && !PaletteIndicesValid(row, pass.Width, Header.BitDepth, Colors.PaletteSize))
      throw EPngError(TPngFault::PaletteIndexOutOfRange);
    Sink.Row(pass, RowInPass, row);
    Prev = row;
    Start += RowBytes + 1;
    NextRow();
  }
}

void TPngScanlines::NextRow()
{
  if (++RowInPass < Passes.Pass[std::size_t(PassIndex)].Height)
    return;
  RowInPass = 0;
  Prev = nullptr;
  if (++PassIndex < Passes.Count)
    RowBytes = std::size_t(PngRowBytes(Header, Passes.Pass[std::size_t(PassIndex)].Width));
}

void TPngScanlines::Compact()
{
  if (!PrevCopy)
    PrevCopy.reset(new std::uint8_t[std::size_t(PngRowBytes(Header, Header.Width))]);
  if (Prev != nullptr && Prev != PrevCopy.get()) {
    std::memcpy(PrevCopy.get(), Prev, RowBytes);
    Prev = PrevCopy.get();
  }
  std::memmove(Buffer.get(), Buffer.get() + Start, Fill - Start);
  Fill -= Start;
  Start = 0;
}
