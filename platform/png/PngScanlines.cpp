/*
 * Inflates the image data in steps into a buffer, cuts out each pass's rows once a filter byte and
 * a full row are present, unfilters them in place against the previous row, checks palette indices
 * and hands each to the sink. Start and Fill bound the bytes not yet consumed; Compact moves them
 * to the front when the buffer fills, saving the previous row in PrevCopy. Once the sink's budget
 * is spent, inflating stops and later input is only counted.
 */
#include "PngScanlines.h"
#include "PngFault.h"
#include "PngUnfilter.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Buffers and the zlib state outlive one decode on a thread: fresh ones cost page faults each time.
struct TPngScanlines::TScratch {
  TPngInflater Inflater;
  std::vector<std::uint8_t> Buffer;
  std::vector<std::uint8_t> Prev;
  bool InUse = false;
};

namespace {

// Deflate cannot expand one input byte to more than this many output bytes: a 258-byte match coded
// in two bits.
constexpr std::uint64_t MaxDeflateRatio = 1032;
// Data a stream may still hold after the last row is inflated only this far: it changes nothing,
// and a file must not keep the decoder busy with it.
constexpr std::uint64_t MaxTrailingBytes = 64u << 20;

TPngScanlines::TScratch* AcquireScratch(bool& own)
{
  thread_local TPngScanlines::TScratch shared;
  // A decode already running on this thread holds the shared scratch, so a nested one gets its own
  // and deletes it in the destructor.
  own = shared.InUse;
  TPngScanlines::TScratch* scratch = own ? new TPngScanlines::TScratch : &shared;
  scratch->InUse = true;
  scratch->Inflater.Reset();
  return scratch;
}

} // namespace

TPngScanlines::TPngScanlines(const TPngHeader& header, const TPngColorMap& colors, TPngRowSink& sink)
  : Header(header), Colors(colors), Sink(sink), Passes(PngPasses(header)), Scratch(AcquireScratch(OwnScratch)),
    Stride(PngFilterStride(header))
{
  TotalBytes = PngImageDataBytes(header);
  Budget = sink.CheckBudget();
  const std::size_t widestRow = std::size_t(PngRowBytes(header, header.Width)) + 1;
  // Large data gets room for at least two full rows: a row of 400,000 bytes makes widestRow
  // 400,001 and the window 800,002.
  Capacity = TotalBytes <= WholeDataLimit ? std::size_t(TotalBytes) : std::max(WindowBytes, 2 * widestRow);
  if (Scratch->Buffer.size() < Capacity)
    Scratch->Buffer.resize(Capacity);
  if (Scratch->Prev.size() < widestRow)
    Scratch->Prev.resize(widestRow);
  Buffer = Scratch->Buffer.data();
  PrevCopy = Scratch->Prev.data();
  if (Passes.Count > 0)
    RowBytes = std::size_t(PngRowBytes(header, Passes.Pass[0].Width));
}

TPngScanlines::~TPngScanlines()
{
  if (OwnScratch)
    delete Scratch;
  else
    Scratch->InUse = false;
}

bool TPngScanlines::NeedsMoreData() const
{
  if (RowsDone())
    return false;
  if (!Abandoned)
    return true;
  // Input fed since abandoning is only counted: data is still wanted while that count times 1032,
  // plus 1032, falls short of the bytes still missing from the rows.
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
  TPngInflater& inflater = Scratch->Inflater;
  inflater.SetInput(compressed);
  for (;;) {
    // Checked before each step, so output passes the budget by at most one step.
    if (!RowsDone() && Produced >= Budget) {
      Abandoned = true;
      UncheckedInput = inflater.PendingInput();
      return;
    }
    std::size_t produced = 0;
    if (RowsDone()) {
      // Rows complete: read on to the stream's end only to find faults in it.
      if (Produced - TotalBytes > MaxTrailingBytes) {
        StreamEnded = true;
        return;
      }
      const auto status = inflater.Inflate(Buffer, Capacity, produced);
      Produced += produced;
      if (status == TPngInflater::TStatus::StreamEnd)
        StreamEnded = true;
      if (status != TPngInflater::TStatus::OutputFull)
        return;
      continue;
    }
    const std::size_t room = std::min(Capacity - Fill, InflateStep);
    const auto status = inflater.Inflate(Buffer + Fill, room, produced);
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
    if (!RowsDone() && Fill == Capacity)
      Compact();
  }
}

void TPngScanlines::ProcessRows()
{
  const bool checkIndices = Header.ColorType == TPngColorType::Palette;
  while (!RowsDone() && Fill - Start >= RowBytes + 1) {
    std::uint8_t* line = Buffer + Start;
    std::uint8_t* row = line + 1;
    // Prev points at the previous row still in the buffer, or at PrevCopy after a compaction, and
    // is null for each pass's first row.
    if (!UnfilterRow(line[0], row, Prev, RowBytes, Stride))
      throw EPngError(TPngFault::UnknownFilterType);
    const TPngPass& pass = Passes.Pass[std::size_t(PassIndex)];
    if (checkIndices && !PaletteIndicesValid(row, pass.Width, Header.BitDepth, Colors.PaletteSize))
      throw EPngError(TPngFault::PaletteIndexOutOfRange);
    Sink.Row(pass, RowInPass, row);
    // The unfiltered row stays in the buffer, so the next row reads it there without a copy.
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
  // Each pass filters its first row against zeros, and the next pass has its own width.
  Prev = nullptr;
  if (++PassIndex < Passes.Count)
    RowBytes = std::size_t(PngRowBytes(Header, Passes.Pass[std::size_t(PassIndex)].Width));
}

void TPngScanlines::Compact()
{
  // The move below can overwrite the previous row while it lies in the buffer, so it is saved
  // first; RowBytes still matches it, since Prev is nulled whenever a pass ends.
  if (Prev != nullptr && Prev != PrevCopy) {
    std::memcpy(PrevCopy, Prev, RowBytes);
    Prev = PrevCopy;
  }
  // Source and destination overlap, hence memmove.
  std::memmove(Buffer, Buffer + Start, Fill - Start);
  Fill -= Start;
  Start = 0;
}
