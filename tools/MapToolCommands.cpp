/*
 * Implements the check, info, decode and encode commands. check and info share PrintVerdict, which
 * loads a file as the editor's Load does and prints ok with the side or the load's message. info
 * first runs the PNG decoder into a sink that keeps nothing, only to list the header and chunk
 * types. decode streams decoded rows through TPamSink into a TOutputFile that replaces the output
 * only on Commit, and encode reads a size-bounded PAM and saves it as a map.
 */
#include "MapToolCommands.h"
#include "AtomicFile.h"
#include "DocumentOverview.h"
#include "InputFile.h"
#include "MapFile.h"
#include "MapImage.h"
#include "PamFile.h"
#include "PngDecoder.h"
#include "PngFault.h"
#include "PngSamples.h"
#include "PngSource.h"
#include "SurfaceType.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

// info lists the chunks only; the verdict after it decodes as Load does.
constexpr std::uint64_t InfoCheckBudget = std::uint64_t(64) << 20;
// The largest map PAM: 256 x 256 pixels of four bytes, and room for a header with comments.
constexpr std::uint64_t MaxMapPixelBytes = std::uint64_t(256) * 256 * RgbaBytes;
constexpr std::uint64_t MaxPamHeaderBytes = 4096;
// Worked out: 256 x 256 x 4 = 262144 pixel bytes, plus 4096 for the header, gives the 266240-byte
// limit on encode's input.
constexpr std::uint64_t MaxMapPamBytes = MaxMapPixelBytes + MaxPamHeaderBytes;

// The message of a refused load, or the empty string when the file is a map (then in `doc`).
std::string MapVerdict(const std::string& file, TMapDocument& doc)
{
  TDocumentOverview overview(doc, ColorBlack, ColorBlack);
  try {
    // On success the document keeps the loaded map, which PrintVerdict reads for the side and the
    // strict count.
    LoadMapFile(doc, overview, file);
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

int CellsAtLevel(const TMapDocument& doc, int level)
{
  int count = 0;
  for (int x = 0; x < doc.MapSize; ++x)
    for (int y = 0; y < doc.MapSize; ++y)
      count += doc.GetHeight(x, y) == level ? 1 : 0;
  return count;
}

bool PrintVerdict(const std::string& file, bool strict = false)
{
  TMapDocument doc;
  const std::string message = MapVerdict(file, doc);
  if (!message.empty()) {
    std::cout << file << ": " << message << "\n";
    return false;
  }
  std::cout << file << ": ok " << doc.MapSize << "x" << doc.MapSize << "\n";
  // Alpha 0 is "invisible" to image editors, which may then keep any colour for the cell.
  if (const int clear = strict ? CellsAtLevel(doc, MaxLevel) : 0; clear > 0)
    std::cout << file << ": warning: " << clear
              << " cells at level 255 have alpha 0; image editors may drop their colour and so their surface type\n";
  return true;
}

// Lets DecodePngInto walk the whole file while discarding every row, so info can collect the
// header and chunk list; it hands the decoder InfoCheckBudget, 64 MiB, as its budget.
class TDiscardSink : public TPngRowSink {
public:
  void Start(const TPngHeader&, const TPngColorMap&) override {}
  void Row(const TPngPass&, std::uint32_t, const std::uint8_t*) override {}
  std::uint64_t CheckBudget() const override { return InfoCheckBudget; }
};

// pwrite may write less than asked, so data, size and offset advance by each count until nothing
// is left. EINTR retries, and other errors throw system_error, which RunDecode words as a write
// error.
void WriteAt(int fd, const std::uint8_t* data, std::size_t size, std::uint64_t offset)
{
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, off_t(offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw std::system_error(errno, std::generic_category());
    data += n;
    size -= std::size_t(n);
    offset += std::uint64_t(n);
  }
}

// Writes decoded rows straight to their place in the output, so no image is held whole.
class TPamSink : public TPngRowSink {
public:
  TPamSink(int fd, std::uint64_t maxPixels) : Fd(fd), MaxPixels(maxPixels) {}
  void Start(const TPngHeader& header, const TPngColorMap& colors) override
  {
    // Refused at the header, before a byte is written: a small file may claim a huge image.
    const std::uint64_t pixels = std::uint64_t(header.Width) * header.Height;
    if (pixels > MaxPixels)
      throw std::runtime_error("The image has " + std::to_string(pixels) + " pixels (" + std::to_string(header.Width) +
                               "x" + std::to_string(header.Height) + "), more than " + std::to_string(MaxPixels) +
                               "; --max-pixels N allows more.");
    Header = header;
    Colors = &colors;
    // The header goes at offset 0 and the rows follow it, so image row y starts at DataOffset + y
    // * Width * 4.
    const std::string head = PamHeader(header.Width, header.Height);
    WriteAt(Fd, reinterpret_cast<const std::uint8_t*>(head.data()), head.size(), 0);
    DataOffset = head.size();
    Pixels.resize(std::size_t(header.Width) * RgbaBytes);
    // Line is needed only for interlaced images, whose passes fill every DX-th pixel of a row and
    // must merge with what earlier passes wrote.
    if (header.Interlace != PngInterlaceNone) {
      Line.resize(Pixels.size());
      // Rows are filled pass by pass; space for them all comes first (sparse until written).
      if (::ftruncate(Fd, off_t(DataOffset + std::uint64_t(header.Width) * header.Height * RgbaBytes)) != 0)
        throw std::system_error(errno, std::generic_category());
    }
  }
  void Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw) override
  {
    // Maps a pass row to an image row: with Y0 4 and DY 8, pass row 2 is image row 20.
    const std::uint64_t y = std::uint64_t(pass.Y0) + std::uint64_t(row) * pass.DY;
    const std::uint64_t offset = DataOffset + y * Pixels.size();
    ExpandRowToRgba(Header, *Colors, raw, pass.Width, Pixels.data());
    if (pass.DX == 1) {
      WriteAt(Fd, Pixels.data(), Pixels.size(), offset);
      return;
    }
    // Reads the row back as earlier passes left it, with zeros from ftruncate where nothing was
    // written yet. It then drops this pass's pixels in at X0, X0 + DX and so on, and writes the
    // row whole; a short read is an error.
    if (::pread(Fd, Line.data(), Line.size(), off_t(offset)) != ssize_t(Line.size()))
      throw std::system_error(errno ? errno : EIO, std::generic_category());
    for (std::uint32_t i = 0; i < pass.Width; ++i)
      std::copy_n(Pixels.data() + std::size_t(i) * RgbaBytes, RgbaBytes,
                  Line.data() + (std::size_t(pass.X0) + std::size_t(i) * pass.DX) * RgbaBytes);
    WriteAt(Fd, Line.data(), Line.size(), offset);
  }

private:
  int Fd;
  std::uint64_t MaxPixels;
  TPngHeader Header;
  const TPngColorMap* Colors = nullptr;
  std::uint64_t DataOffset = 0;
  std::vector<std::uint8_t> Pixels;
  std::vector<std::uint8_t> Line;
};

// The output written in place in a temporary file, renamed over `out` only when complete.
class TOutputFile {
public:
  explicit TOutputFile(const std::string& out) : Out(out)
  {
    // In RunDecode this runs before any decoding, so an output that cannot be created is refused
    // first.
    if (const int error = File.Open(out); error != 0)
      throw std::runtime_error(CreateErrorText(out, error));
  }

  int Descriptor() const { return File.Descriptor(); }
  void Commit()
  {
    if (const int error = File.Commit(); error != 0)
      throw std::runtime_error(CreateErrorText(Out, error));
  }

private:
  std::string Out;
  TAtomicFile File;
};

} // namespace

int RunCheck(const std::vector<std::string>& files, bool strict)
{
  bool allMaps = true;
  // PrintVerdict comes first in the && so every file is checked and printed even after one fails.
  for (const std::string& file : files)
    allMaps = PrintVerdict(file, strict) && allMaps;
  return allMaps ? ExitOk : ExitRefused;
}

int RunInfo(const std::string& file)
{
  TPngInfo info;
  try {
    TDescriptor fd(-1);
    const std::uint64_t size = OpenInput(file, fd);
    TPngFileSource source(fd.Fd, size);
    TDiscardSink sink;
    DecodePngInto(source, sink, info);
  } catch (const std::exception&) {
    // The verdict below carries the message; show what was read before the fault.
  }
  // The header block is printed only if the decoder got as far as reading one.
  if (info.HasHeader) {
    const TPngHeader& h = info.Header;
    std::cout << "width: " << h.Width << "\nheight: " << h.Height << "\ncolour type: " << int(h.ColorType)
              << "\nbit depth: " << int(h.BitDepth) << "\ninterlace: " << int(h.Interlace) << "\n";
  }
  std::cout << "chunks:";
  for (std::uint32_t type : info.ChunkTypes)
    std::cout << " " << PngChunkName(type);
  std::cout << "\n";
  return PrintVerdict(file) ? ExitOk : ExitRefused;
}

int RunDecode(const std::string& file, const std::string& out, std::uint64_t maxPixels)
{
  try {
    TDescriptor fd(-1);
    const std::uint64_t size = OpenInput(file, fd);
    // Opened after the input, so a missing input fails before any output is created.
    TOutputFile output(out);
    TPngFileSource source(fd.Fd, size);
    TPamSink sink(output.Descriptor(), maxPixels);
    try {
      DecodePng(source, sink);
    } catch (const EPngReadError& e) {
      throw std::runtime_error(ReadErrorText(file, e.Error));
    } catch (const std::system_error& e) {
      throw std::runtime_error(WriteErrorText(out, e.code().value()));
    }
    // Without this Commit, a decode that fails midway leaves out as it was.
    output.Commit();
  } catch (const std::exception& e) {
    std::cerr << file << ": " << e.what() << "\n";
    return ExitRefused;
  }
  return ExitOk;
}

int RunEncode(const std::string& pam, const std::string& out)
{
  try {
    // ReadInput refuses a larger file before reading it, so ParsePam never sees more than
    // MaxMapPamBytes.
    const TPamImage image = ParsePam(ReadInput(
      pam, MaxMapPamBytes,
      "The PAM file is larger than any map's: a map PAM of side 256 holds at most " + std::to_string(MaxMapPamBytes) +
        " bytes with its header."));
    if (image.Width != image.Height)
      throw std::runtime_error(MapNotSquareMessage);
    TMapDocument doc;
    const int side = int(image.Width);
    const int index = MapSizeIndexForSide(side);
    if (index < 0)
      throw std::runtime_error(MapWrongSizeMessage);
    doc.SetMapSizeIndex(index);
    // Both read the same RGBA pixels: colours from the colour channels, and levels from alpha,
    // which the usage text gives as 255 - level.
    ColorsFromRgba(doc, image.Rgba.data(), side);
    HeightsFromAlpha(doc, image.Rgba.data(), side);
    SaveMapFile(doc, out);
  } catch (const std::exception& e) {
    std::cerr << pam << ": " << e.what() << "\n";
    return ExitRefused;
  }
  return ExitOk;
}
