/*
 * Reads a heightmap from a binary PGM or a PNG, and a type mask from an RGB or RGBA PNG, into
 * samples scaled to 16 bits. A PGM is told apart by its magic and parsed here: TPgmHeader reads
 * the header, then the samples are read in bounded views and rescaled from maxval. A PNG goes
 * through DecodePng into TSampleSink. The sink lets its accept callback refuse the header first,
 * then gathers each pass's pixels at their places. Decoder errors come back as EInOutError, and
 * the mask is narrowed to 8 bits at the end.
 */
#include "HeightmapDecode.h"
#include "FileErrors.h"
#include "PngDecoder.h"
#include "PngFault.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace {

constexpr std::uint32_t Max8Bit = 255;
constexpr std::uint32_t Max16Bit = 65535;
// Spreads 8 bits over the full 16-bit range: 0 stays 0, 128 becomes 32896 and 255 becomes 65535.
constexpr std::uint32_t Widen8To16 = 257;
constexpr int HeightChannels = 1;
constexpr int MaskChannels = 4;
constexpr int PgmHeaderFields = 3;

std::string Kind(const TPngHeader& h)
{
  return "(colour type " + std::to_string(int(h.ColorType)) + ", bit depth " + std::to_string(int(h.BitDepth)) + ")";
}

// Keeps the raw samples of an image its caller accepts, 16 bits a channel, with no gamma: heights
// and layer weights are data, not colours. `accept` throws to refuse the image before any row.
class TSampleSink : public TPngRowSink {
public:
  using TAccept = std::function<void(const TPngHeader&)>;
  TSampleSink(int outChannels, TAccept accept) : OutChannels(std::size_t(outChannels)), Accept(std::move(accept)) {}

  void Start(const TPngHeader& header, const TPngColorMap&) override
  {
    // Accept runs before the buffer is sized, so a refused header throws before Width × Height ×
    // channels samples are allocated.
    Accept(header);
    Header = header;
    // The buffer starts zeroed, so out channels the file lacks stay 0. An RGB mask's A channel
    // therefore stays off.
    Samples.assign(std::size_t(header.Width) * header.Height * OutChannels, 0);
  }

  void Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw) override
  {
    // `raw` advances sample by sample over the file's own channel count. A 16-bit sample is read
    // high byte first.
    const std::size_t fileChannels = std::size_t(PngChannels(Header.ColorType));
    const bool wide = Header.BitDepth == 16;
    // A pass's pixel i of row `row` lands at (X0 + i·DX, Y0 + row·DY), so interlaced passes fill
    // the full image.
    const std::size_t y = std::size_t(pass.Y0) + std::size_t(row) * pass.DY;
    for (std::uint32_t i = 0; i < pass.Width; ++i) {
      const std::size_t x = std::size_t(pass.X0) + std::size_t(i) * pass.DX;
      std::uint16_t* out = Samples.data() + (y * Header.Width + x) * OutChannels;
      for (std::size_t c = 0; c < fileChannels; ++c, raw += wide ? 2 : 1)
        out[c] = wide ? std::uint16_t(raw[0] << 8 | raw[1]) : std::uint16_t(raw[0] * Widen8To16);
    }
  }

  TPngHeader Header;
  std::vector<std::uint16_t> Samples;

private:
  std::size_t OutChannels;
  TAccept Accept;
};

void DecodeSamples(TPngSource& source, TSampleSink& sink)
{
  try {
    DecodePng(source, sink);
  } catch (const EPngError& e) {
    // The same message is rethrown as EInOutError, so callers catch one type for both formats.
    throw EInOutError(e.what());
  }
}

void CheckHeightmapSize(std::uint32_t width, std::uint32_t height)
{
  // The side must be square and one MapSideOfHeightmap accepts. The 65535 bound keeps the
  // conversion to int in range.
  if (width != height || width > Max16Bit || MapSideOfHeightmap(int(width)) == 0)
    throw EInOutError(HeightmapSizeMessage(width, height));
}

// The binary PGM header: "P5", width, height, maxval, each after blanks or comments, then one blank.
class TPgmHeader {
public:
  explicit TPgmHeader(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}

  std::uint64_t Parse(std::uint32_t (&fields)[PgmHeaderFields])
  {
    // Starts past the two magic bytes, which IsPgm has already checked.
    Pos = 2;
    for (std::uint32_t& field : fields) {
      SkipBlanksAndComments();
      field = Number();
    }
    // Exactly one blank ends the header. The samples start right after it, even if the first data
    // byte looks like a blank.
    if (Pos >= Bytes.size() || !std::isspace(Bytes[Pos]))
      throw Damaged();
    return Pos + 1;
  }

private:
  static EInOutError Damaged() { return EInOutError("The PGM heightmap's header is damaged."); }

  void SkipBlanksAndComments()
  {
    // A comment runs up to its newline, and the next pass takes the newline as a blank.
    while (Pos < Bytes.size() && (std::isspace(Bytes[Pos]) || Bytes[Pos] == '#')) {
      if (Bytes[Pos] == '#')
        while (Pos < Bytes.size() && Bytes[Pos] != '\n')
          ++Pos;
      else
        ++Pos;
    }
  }

  std::uint32_t Number()
  {
    std::uint64_t value = 0;
    const std::size_t start = Pos;
    // Digits stop being read once the value passes 65535, so the 64-bit sum cannot overflow:
    // "70000" reaches 70000 and throws.
    while (Pos < Bytes.size() && std::isdigit(Bytes[Pos]) && value <= Max16Bit)
      value = value * 10 + std::uint64_t(Bytes[Pos++] - '0');
    if (Pos == start || value > Max16Bit)
      throw Damaged();
    return std::uint32_t(value);
  }

  std::span<const std::uint8_t> Bytes;
  std::size_t Pos = 0;
};

THeightGrid DecodePgm(TPngSource& source)
{
  std::uint32_t fields[PgmHeaderFields] = {};
  // The header must lie within the first MaxView bytes of the source.
  std::uint64_t offset = TPgmHeader(source.View(0, TPngSource::MaxView)).Parse(fields);
  const auto [width, height, maxval] = fields;
  if (maxval == 0)
    throw EInOutError("The PGM heightmap's maxval is 0.");
  CheckHeightmapSize(width, height);
  // A maxval above 255 means two bytes a sample, high byte first.
  const std::size_t sampleBytes = maxval > Max8Bit ? 2 : 1;
  THeightGrid grid{int(width), std::vector<std::uint16_t>(std::size_t(width) * height)};
  std::size_t next = 0;
  while (next < grid.Samples.size()) {
    // Samples are read in views of at most MaxView bytes. A short view means the file ended early.
    const std::size_t want = std::min((grid.Samples.size() - next) * sampleBytes, TPngSource::MaxView);
    const std::span<const std::uint8_t> bytes = source.View(offset, want);
    if (bytes.size() < want)
      throw EInOutError("The PGM heightmap holds fewer samples than its header says.");
    for (std::size_t i = 0; i < want; i += sampleBytes) {
      const std::uint32_t v = sampleBytes == 2 ? std::uint32_t(bytes[i] << 8 | bytes[i + 1]) : bytes[i];
      if (v > maxval)
        throw EInOutError("The PGM heightmap has a sample above its maxval.");
      // Rounds v × 65535 / maxval to nearest. With maxval 1000 and v 1, (131070 + 1000) / 2000
      // gives 66 from 65.535. With maxval 255 and v 128, it gives 32896.
      const std::uint64_t scaled = (2 * std::uint64_t(v) * Max16Bit + maxval) / (2 * std::uint64_t(maxval));
      grid.Samples[next++] = std::uint16_t(scaled);
    }
    offset += want;
  }
  return grid;
}

bool IsPgm(TPngSource& source)
{
  const std::span<const std::uint8_t> magic = source.View(0, 2);
  // A source shorter than two bytes is not taken as PGM.
  return magic.size() == 2 && magic[0] == 'P' && magic[1] == '5';
}

} // namespace

THeightGrid DecodeHeightmap(TPngSource& source)
{
  // Anything without the PGM magic is decoded as PNG.
  if (IsPgm(source))
    return DecodePgm(source);
  TSampleSink sink(HeightChannels, [](const TPngHeader& h) {
    // Only greyscale at bit depth 8 or 16 passes; 1-, 2- and 4-bit grey is refused.
    if (h.ColorType != TPngColorType::Grey || h.BitDepth < 8)
      throw EInOutError("The heightmap is not an 8- or 16-bit greyscale image " + Kind(h) + ".");
    CheckHeightmapSize(h.Width, h.Height);
  });
  DecodeSamples(source, sink);
  return {int(sink.Header.Width), std::move(sink.Samples)};
}

TMaskGrid DecodeTypeMask(TPngSource& source, int side)
{
  TSampleSink sink(MaskChannels, [side](const TPngHeader& h) {
    // An RGB mask is accepted too; its fourth channel stays 0 in the samples.
    if (h.ColorType != TPngColorType::Rgba && h.ColorType != TPngColorType::Rgb)
      throw EInOutError("The type mask is not an RGBA or RGB image " + Kind(h) + ".");
    if (h.Width != h.Height || h.Width != std::uint32_t(side))
      throw EInOutError(MaskSizeMessage(h.Width, h.Height, side));
  });
  DecodeSamples(source, sink);
  TMaskGrid mask{side, std::vector<std::uint8_t>(sink.Samples.size())};
  std::transform(sink.Samples.begin(), sink.Samples.end(), mask.Rgba.begin(),
                 [](std::uint16_t v) { return std::uint8_t(v >> 8); });
  return mask;
}
