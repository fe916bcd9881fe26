#include "MapFile.h"
#include "AtomicFile.h"
#include "MapDecodeSink.h"
#include "MapImage.h"
#include "PngFault.h"
#include "PngDecoder.h"
#include "PngWriter.h"
#include "RegularFile.h"

#include <unistd.h>

namespace {

// Image data of a file that cannot be a map is checked up to this many bytes (well under a second);
// past it only the chunks are, so a small file claiming a huge image is refused quickly.
constexpr std::uint64_t UnkeptCheckBudget = std::uint64_t(768) << 20;

// The whole file is decoded before the map checks: a damaged file shows the decoder's fault.
bool LoadMap(TMapDocument& doc, TOverviewTarget& overview, TPngSource& source)
{
  TMapDecodeSink sink(UnkeptCheckBudget);
  TPngInfo info;
  try {
    info = DecodePng(source, sink);
  } catch (const EPngError& e) {
    throw EInOutError(e.what());
  }
  const TPngHeader& h = info.Header;
  if (h.Width != h.Height)
    throw EInOutError(MapNotSquareMessage);
  const int index = MapSizeIndexForSide(h.Width);
  if (index < 0 || !sink.Kept())
    throw EInOutError(MapWrongSizeMessage);
  overview.SelectSizeEntry(index);
  overview.ResetOverview();
  sink.CopyInto(doc);
  return true;
}

class TFileCloser {
public:
  explicit TFileCloser(int fd) : Fd(fd) {}
  ~TFileCloser() { ::close(Fd); }
  TFileCloser(const TFileCloser&) = delete;
  TFileCloser& operator=(const TFileCloser&) = delete;

private:
  int Fd;
};

} // namespace

int MapSizeIndexForSide(long long side)
{
  for (int index = 0; index < MapSizeCount; ++index)
    if (MapSizeForIndex(index) == side)
      return index;
  return -1;
}

bool LoadMapBytes(TMapDocument& doc, TOverviewTarget& overview, std::string_view bytes)
{
  TPngMemorySource source({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return LoadMap(doc, overview, source);
}

bool LoadMapFile(TMapDocument& doc, TOverviewTarget& overview, const std::string& fileName)
{
  const TReadableFile file = OpenRegularFile(fileName);
  if (file.Error != 0)
    throw EFOpenError(OpenErrorText(fileName, file.Error));
  TFileCloser closer(file.Fd);
  TPngFileSource source(file.Fd, file.Size);
  try {
    return LoadMap(doc, overview, source);
  } catch (const EPngReadError& e) {
    throw EInOutError(ReadErrorText(fileName, e.Error));
  }
}

std::string_view EncodeMapFile(const TMapDocument& doc)
{
  if (MapSizeIndexForSide(doc.MapSize) < 0)
    throw EInOutError(MapNoSizeMessage);
  // The writer keeps its zlib stream and buffers between saves; nothing of one save reaches the next.
  thread_local TPngWriter writer;
  thread_local TMapAlphaPlane alpha;
  alpha.Fill(doc);
  const int side = doc.MapSize;
  return writer.EncodeRows(std::uint32_t(side), std::uint32_t(side), [&](std::uint32_t y, std::uint8_t* row) {
    alpha.RgbaRow(doc, int(y), row);
  });
}

void SaveMapFile(const TMapDocument& doc, const std::string& fileName)
{
  const std::string_view bytes = EncodeMapFile(doc);
  const TReplaceResult result = ReplaceFile(fileName, bytes);
  if (result.Error != 0 && result.Landed)
    throw EFolderSyncError(FolderSyncErrorText(fileName, result.Error));
  if (result.Error != 0)
    throw EFCreateError(CreateErrorText(fileName, result.Error));
}
