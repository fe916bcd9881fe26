/*
 * Reads a PNG datastream chunk by chunk, from the signature to IEND, and throws at the first
 * fault. TChunkDecoder::Run checks each chunk's type, order, length and CRC before acting on it.
 * The start of an IHDR, PLTE or gAMA chunk is copied into Kept and parsed from there. The first
 * IDAT builds the colour map, starts the sink and creates the scanline decoder. The data of each
 * IDAT in the unbroken run is then streamed to that decoder in source views. Info is filled as
 * chunks are read, so a caller of DecodePngInto keeps what came before a fault.
 */
#include "PngDecoder.h"
#include "PngBytes.h"
#include "PngFault.h"
#include "PngScanlines.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr std::size_t ChunkHeadBytes = 8;
constexpr std::size_t ChunkCrcBytes = 4;
constexpr std::size_t SignatureBytes = sizeof(PngSignature);
constexpr std::size_t MaxPaletteEntries = 256;
constexpr std::size_t PaletteEntryBytes = 3;
constexpr std::size_t MaxTransparencyBytes = 256;
constexpr std::size_t GammaBytes = 4;
// Keeps the start of a chunk's data for the chunks read by content (IHDR, PLTE, gAMA).
constexpr std::size_t KeptChunkBytes = MaxPaletteEntries * PaletteEntryBytes;

bool IsLetter(std::uint8_t c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// All four bytes must be ASCII letters, so a type containing a digit or a zero byte is refused.
bool ValidChunkType(std::uint32_t type)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    if (!IsLetter(std::uint8_t(type >> shift)))
      return false;
  return true;
}

// The critical types handled here; Run refuses any other type whose first letter is upper case.
bool KnownCriticalChunk(std::uint32_t type)
{
  return type == ChunkIHDR || type == ChunkPLTE || type == ChunkIDAT || type == ChunkIEND;
}

// An IDAT chunk without data, as written in long runs by some tools: 12 bytes, always the same.
std::array<std::uint8_t, ChunkHeadBytes + ChunkCrcBytes> EmptyImageDataChunk()
{
  std::array<std::uint8_t, ChunkHeadBytes + ChunkCrcBytes> chunk{};
  WriteBigEndian32(chunk.data() + 4, ChunkIDAT);
  // The length field stays zero and there is no data, so the CRC covers only the four type bytes.
  WriteBigEndian32(chunk.data() + ChunkHeadBytes, std::uint32_t(crc32(0L, chunk.data() + 4, 4)));
  return chunk;
}

// Order is tracked by flags. ImageDataSeen is set once the first IDAT began. ImageDataClosed is
// set once any other chunk followed the IDAT run. Scanlines exists from the first IDAT on.
class TChunkDecoder {
public:
  TChunkDecoder(TPngSource& source, TPngRowSink& sink, TPngInfo& info) : Source(source), Sink(sink), Info(info) {}
  void Run();

private:
  void CheckCrc(std::uint64_t dataPos, std::uint32_t length, std::uint32_t type);
  void KeepStart(std::uint64_t dataPos, std::uint32_t length);
  void ReadHeader(std::uint32_t length);
  void ReadPalette(std::uint32_t length);
  void ReadGamma(std::uint32_t length);
  void StartImageData();
  void FeedImageData(std::uint64_t dataPos, std::uint32_t length);
  std::uint64_t SkipEmptyImageData(std::uint64_t pos);

  TPngSource& Source;
  TPngRowSink& Sink;
  TPngInfo& Info;
  TPngColorMap Colors;
  std::array<std::uint8_t, KeptChunkBytes> Kept{};
  bool HeaderSeen = false;
  bool PaletteSeen = false;
  bool ImageDataSeen = false;
  bool ImageDataClosed = false;
  std::unique_ptr<TPngScanlines> Scanlines;
};

// The CRC runs over the type bytes and then the data, read in views of at most MaxView. An empty
// view before the data is used up means the file ended inside the chunk.
void TChunkDecoder::CheckCrc(std::uint64_t dataPos, std::uint32_t length, std::uint32_t type)
{
  std::uint8_t typeBytes[4];
  WriteBigEndian32(typeBytes, type);
  uLong crc = crc32(0L, typeBytes, sizeof typeBytes);
  std::uint64_t pos = dataPos;
  std::uint64_t left = length;
  while (left > 0) {
    const auto view = Source.View(pos, std::size_t(std::min<std::uint64_t>(left, TPngSource::MaxView)));
    if (view.empty())
      throw EPngError(TPngFault::CrcError);
    crc = crc32(crc, view.data(), uInt(view.size()));
    pos += view.size();
    left -= view.size();
  }
  const auto stored = Source.View(pos, ChunkCrcBytes);
  if (stored.size() != ChunkCrcBytes || ReadBigEndian32(stored.data()) != std::uint32_t(crc))
    throw EPngError(TPngFault::CrcError);
}

void TChunkDecoder::KeepStart(std::uint64_t dataPos, std::uint32_t length)
{
  // At most 768 bytes are copied; a longer chunk keeps only its start, and the readers check the
  // true length themselves.
  const auto view = Source.View(dataPos, std::min<std::size_t>(length, Kept.size()));
  std::copy(view.begin(), view.end(), Kept.begin());
}

void TChunkDecoder::ReadHeader(std::uint32_t length)
{
  // ParsePngHeader checks the length; Kept always holds the 13 bytes it reads.
  Info.Header = ParsePngHeader(Kept.data(), length);
  Info.HasHeader = true;
  HeaderSeen = true;
}

void TChunkDecoder::ReadPalette(std::uint32_t length)
{
  // For example, 9 bytes are 3 entries, while 10 bytes, or 771 bytes (257 entries), are refused.
  if (length == 0 || length % PaletteEntryBytes != 0 || length / PaletteEntryBytes > MaxPaletteEntries)
    throw EPngError(TPngFault::InvalidPalette);
  // A PLTE is checked and counted even when it does not apply, as in a non-indexed image.
  if (PaletteSeen || ImageDataSeen)
    throw EPngError(TPngFault::MisplacedPalette);
  PaletteSeen = true;
  // Only an indexed image takes its colours from the palette; elsewhere it is a mere suggestion.
  if (Info.Header.ColorType != TPngColorType::Palette)
    return;
  // The length check above keeps this copy within 768 bytes, the size of both Kept and the
  // palette.
  std::copy_n(Kept.begin(), length, Colors.Palette.begin());
  Colors.PaletteSize = int(length / PaletteEntryBytes);
}

void TChunkDecoder::ReadGamma(std::uint32_t length)
{
  // Only the first gAMA before the image data counts: later rows are already decoded.
  if (length != GammaBytes || Info.HasGamma || ImageDataSeen)
    return;
  Info.HasGamma = true;
  Info.Gamma = ReadBigEndian32(Kept.data());
}

void TChunkDecoder::StartImageData()
{
  // PaletteSize is set only by an accepted PLTE in an indexed image, so zero means no palette came
  // before the image data.
  if (Info.Header.ColorType == TPngColorType::Palette && Colors.PaletteSize == 0)
    throw EPngError(TPngFault::MissingPalette);
  // A gamma of 0 counts as none and gives the identity table.
  Colors.HasGamma = Info.HasGamma && Info.Gamma != 0;
  Colors.Gamma = PngGammaTable(Colors.HasGamma ? Info.Gamma : 0);
  // Palette entries are gamma-mapped here, once, before the sink or any row sees them.
  if (Colors.HasGamma)
    for (std::uint8_t& v : Colors.Palette)
      v = Colors.Gamma[v];
  Sink.Start(Info.Header, Colors);
  Scanlines = std::make_unique<TPngScanlines>(Info.Header, Colors, Sink);
  ImageDataSeen = true;
}

// The CRC check has already read these bytes, so an empty view here means the source returned less
// than before.
void TChunkDecoder::FeedImageData(std::uint64_t dataPos, std::uint32_t length)
{
  std::uint64_t pos = dataPos;
  std::uint64_t left = length;
  while (left > 0) {
    const auto view = Source.View(pos, std::size_t(std::min<std::uint64_t>(left, TPngSource::MaxView)));
    if (view.empty())
      throw EPngError(TPngFault::UnexpectedEnd);
    Scanlines->Feed(view);
    pos += view.size();
    left -= view.size();
  }
}

// Once the image data has begun, an empty IDAT chunk changes nothing but the chunk list: a run of
// them is passed over by comparing bytes, so that millions of them cost no more than reading them.
std::uint64_t TChunkDecoder::SkipEmptyImageData(std::uint64_t pos)
{
  static const auto empty = EmptyImageDataChunk();
  for (;;) {
    const auto view = Source.View(pos, TPngSource::MaxView);
    std::size_t skipped = 0;
    // Only whole 12-byte matches at the current position count.
    while (view.size() - skipped >= empty.size() &&
           std::memcmp(view.data() + skipped, empty.data(), empty.size()) == 0)
      skipped += empty.size();
    // Skipped chunks are still listed, up to the cap, as Run would list them.
    for (std::size_t n = 0; n < skipped && Info.ChunkTypes.size() < MaxListedChunks; n += empty.size())
      Info.ChunkTypes.push_back(ChunkIDAT);
    pos += skipped;
    // If the view ends in matches with fewer than 12 bytes left, the next empty chunk may straddle
    // its end, so the loop looks again from the new position. Otherwise a different chunk or the
    // end of the file comes next.
    if (skipped == 0 || view.size() - skipped >= empty.size())
      return pos;
  }
}

void TChunkDecoder::Run()
{
  const auto signature = Source.View(0, SignatureBytes);
  if (signature.size() != SignatureBytes || !std::equal(signature.begin(), signature.end(), PngSignature))
    throw EPngError(TPngFault::InvalidSignature);

  const std::uint64_t size = Source.Size();
  std::uint64_t pos = SignatureBytes;
  for (;;) {
    if (ImageDataSeen)
      pos = SkipEmptyImageData(pos);
    // pos never passes size, because each chunk's length is checked against the bytes left before
    // pos moves beyond it.
    if (size - pos < ChunkHeadBytes)
      throw EPngError(TPngFault::UnexpectedEnd);
    const auto head = Source.View(pos, ChunkHeadBytes);
    if (head.size() != ChunkHeadBytes)
      throw EPngError(TPngFault::UnexpectedEnd);
    const std::uint32_t length = ReadBigEndian32(head.data());
    const std::uint32_t type = ReadBigEndian32(head.data() + 4);
    // The type is listed before any check, so a caller still sees the chunk that failed.
    if (Info.ChunkTypes.size() < MaxListedChunks)
      Info.ChunkTypes.push_back(type);

    if (!HeaderSeen && type != ChunkIHDR)
      throw EPngError(TPngFault::HeaderNotFirst);
    if (!ValidChunkType(type))
      throw EPngError(TPngFault::InvalidChunkType);
    if (IsCriticalChunk(type) && !KnownCriticalChunk(type))
      throw EPngError(TPngFault::UnknownCriticalChunk);
    // For example, an IEND straight after an IDAT run whose rows are not all complete is refused
    // here.
    if (ImageDataSeen && !ImageDataClosed && type != ChunkIDAT && Scanlines->NeedsMoreData())
      throw EPngError(TPngFault::MissingImageParts);

    // A chunk cut short by the end of the file fails its CRC.
    const std::uint64_t dataPos = pos + ChunkHeadBytes;
    // The sum is done in 64 bits and compared with the bytes left, so a huge length cannot wrap
    // around.
    if (length > PngMaxChunkLength || std::uint64_t(length) + ChunkCrcBytes > size - dataPos)
      throw EPngError(TPngFault::CrcError);
    CheckCrc(dataPos, length, type);

    // This is set only after the CRC check passes; any chunk other than IDAT, even an unknown
    // ancillary one, ends the run.
    if (ImageDataSeen && type != ChunkIDAT)
      ImageDataClosed = true;
    if (type == ChunkIHDR) {
      if (HeaderSeen)
        throw EPngError(TPngFault::SecondHeader);
      KeepStart(dataPos, length);
      ReadHeader(length);
    } else if (type == ChunkPLTE) {
      KeepStart(dataPos, length);
      ReadPalette(length);
    } else if (type == ChunkTRNS) {
      // For tRNS only the length is checked here.
      if (length > MaxTransparencyBytes)
        throw EPngError(TPngFault::InvalidPalette);
    } else if (type == ChunkGAMA) {
      KeepStart(dataPos, length);
      ReadGamma(length);
    } else if (type == ChunkIDAT) {
      if (!ImageDataSeen)
        StartImageData();
      // IDAT chunks that come back after other chunks are not part of the image data.
      if (!ImageDataClosed)
        FeedImageData(dataPos, length);
    } else if (type == ChunkIEND) {
      if (!ImageDataSeen)
        throw EPngError(TPngFault::NoImageData);
      // Any bytes after IEND are not read.
      return;
    }
    // Unknown ancillary chunks reach this point with only their CRC checked.
    pos = dataPos + length + ChunkCrcBytes;
  }
}

} // namespace

void DecodePngInto(TPngSource& source, TPngRowSink& sink, TPngInfo& info)
{
  // Info is reset so that nothing from an earlier use of it survives.
  info = TPngInfo{};
  TChunkDecoder(source, sink, info).Run();
}

TPngInfo DecodePng(TPngSource& source, TPngRowSink& sink)
{
  TPngInfo info;
  DecodePngInto(source, sink, info);
  return info;
}

std::string PngChunkName(std::uint32_t type)
{
  std::string name(4, ' ');
  for (int i = 0; i < 4; ++i) {
    const char c = char(type >> (24 - 8 * i));
    // A byte outside printable ASCII is shown as '?', so the name is always four printable
    // characters.
    name[std::size_t(i)] = (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return name;
}
