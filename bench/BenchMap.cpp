// Map save and load, each timed against its floor in the same run: raw zlib compress2 at level 7
// of the same Sub-filtered rows for a save, raw uncompress of the same stream for a load, and
// libpng reading the same file to 8-bit RGBA as the peer of a load. A save to disk is timed
// against the least an atomic replace of the same bytes costs. Huge valid files are loaded
// from disk against one read() of the same file into memory.

#include "BenchClock.h"
#include "DocumentOverview.h"
#include "MapFile.h"
#include "MapImage.h"
#include "PngWriter.h"
#include "SurfaceType.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Uniform is the easiest input for the compressor and Noise the hardest; Painted lies between
// them.
enum class TMapKind { Painted, Uniform, Noise };

// The two ways HugeMapFile pads a valid map file up to HugeFileBytes.
enum class THugeKind { EmptyImageData, TrailingChunks };

constexpr int SaveLevel = 7;
// 64 MiB, the size the padded files grow to.
constexpr std::size_t HugeFileBytes = std::size_t(64) << 20;
constexpr std::size_t TrailingChunkBytes = std::size_t(64) << 10;
// The PNG signature, then 4 length, 4 type and 4 CRC bytes around each chunk. IHDR is 12 plus its
// 13 data bytes, which makes 25.
constexpr std::size_t SignatureBytes = 8;
constexpr std::size_t ChunkOverhead = 12;
constexpr std::size_t IhdrChunkBytes = 25;
// A fixed count keeps the 64 MiB loads from running for a long time.
constexpr int HugeIterations = 4;
constexpr int PaintStrokes = 600;
constexpr int MaxPencil = 21;

// A map as the editor makes one: a level field, then pencil squares of the four types.
TMapDocument MakeMap(int sizeIndex, TMapKind kind)
{
  TMapDocument doc;
  doc.SetMapSizeIndex(sizeIndex);
  // The seed comes from size and kind, so each case gets its own repeatable map: index 2 with
  // Painted (1) seeds 21.
  std::mt19937 random(unsigned(sizeIndex * 10 + int(kind)));
  const int side = doc.MapSize;
  if (kind == TMapKind::Uniform) {
    doc.ResetColorRaster(ColorForLevel(stLd, 40), ColorBlack);
    doc.FillHeights(40);
    return doc;
  }
  if (kind == TMapKind::Noise) {
    for (int x = 0; x < side; ++x)
      for (int y = 0; y < side; ++y) {
        // A random color is masked to its low 24 bits.
        doc.SetCellColor(x, y, TColor(random()) & 0xFFFFFF);
        doc.SetHeight(x, y, int(random() % 256));
      }
    return doc;
  }
  // A painted map starts as water at level 30 before the strokes.
  doc.ResetColorRaster(ColorForLevel(stWt, 30), ColorBlack);
  doc.FillHeights(30);
  const TSurfaceType types[] = {stNt, stWt, stLd, stMn};
  for (int stroke = 0; stroke < PaintStrokes; ++stroke) {
    const TSurfaceType type = types[random() % 4];
    const int level = int(random() % 256);
    // The pencil size runs from 1 to 21.
    const int size = 1 + int(random() % MaxPencil);
    const int cx = int(random() % unsigned(side));
    const int cy = int(random() % unsigned(side));
    // Each square starts size/2 left of the center and is clipped to the map. Size 4 at cx 1
    // covers x from max(0, -1) = 0 up to min(side, 3), so columns 0..2.
    for (int x = std::max(0, cx - size / 2); x < std::min(side, cx - size / 2 + size); ++x)
      for (int y = std::max(0, cy - size / 2); y < std::min(side, cy - size / 2 + size); ++y) {
        doc.SetCellColor(x, y, ColorForLevel(type, level));
        doc.SetHeight(x, y, level);
      }
  }
  return doc;
}

std::vector<std::uint8_t> FilteredRows(const TMapDocument& doc)
{
  const std::vector<std::uint8_t> rgba = MapToRgba(doc);
  const std::uint32_t side = std::uint32_t(doc.MapSize);
  // Each row is one filter byte plus 4 bytes per pixel: a 256 side gives 256 * 1025 = 262400
  // bytes.
  std::vector<std::uint8_t> filtered(side * (1 + side * 4));
  SubFilterRgbaRows(rgba.data(), side, side, filtered.data());
  return filtered;
}

// The zlib stream of a map file: its IDAT chunks joined.
std::string ImageDataOf(const std::string& file)
{
  std::string data;
  // The walk starts after the 8-byte signature and goes while a chunk's 12 bytes of overhead still
  // fit, jumping by each big-endian length plus 12.
  for (std::size_t pos = 8; pos + 12 <= file.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(file.data() + pos);
    const std::size_t length = (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) | (std::size_t(p[2]) << 8) | p[3];
    // Only IDAT payloads are appended, in file order, which gives the single zlib stream they
    // split.
    if (file.compare(pos + 4, 4, "IDAT") == 0)
      data.append(file, pos + 8, length);
    pos += length + 12;
  }
  return data;
}

// The read cursor that LibpngRead advances through the in-memory file.
struct TLibpngInput {
  const std::string* File;
  std::size_t Pos;
};

void LibpngRead(png_structp png, png_bytep out, png_size_t count)
{
  auto* in = static_cast<TLibpngInput*>(png_get_io_ptr(png));
  // A read past the end calls png_error, which jumps back to the setjmp in LibpngLoad.
  if (in->File->size() - in->Pos < count)
    png_error(png, "short file");
  std::memcpy(out, in->File->data() + in->Pos, count);
  in->Pos += count;
}

// libpng reading the file to 8-bit RGBA, as a program using it for the same load would.
bool LibpngLoad(const std::string& file, std::vector<std::uint8_t>& rgba, std::vector<png_bytep>& rows)
{
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  TLibpngInput input{&file, 0};
  // Any libpng error lands here, frees both structs and reports failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &input, LibpngRead);
  png_read_info(png, info);
  // Expanding palette and low-bit data, cutting 16 bits to 8, widening gray and adding an opaque
  // alpha gives 4 bytes per pixel for any input. The buffer sized below relies on this.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  rgba.resize(std::size_t(width) * height * 4);
  rows.resize(height);
  // Each row pointer points into the one RGBA buffer, width * 4 bytes apart.
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = rgba.data() + std::size_t(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void MapSave(benchmark::State& state, int sizeIndex, TMapKind kind)
{
  const TMapDocument doc = MakeMap(sizeIndex, kind);
  const std::vector<std::uint8_t> filtered = FilteredRows(doc);
  // compressBound is zlib's worst-case output size, so compress2 always has room.
  std::vector<std::uint8_t> floorOut(compressBound(uLong(filtered.size())));
  double ours = 0, floor = 0;
  std::size_t fileBytes = 0;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    // The size is reset each time because compress2 overwrites it with the output length.
    uLongf size = uLongf(floorOut.size());
    compress2(floorOut.data(), &size, filtered.data(), uLong(filtered.size()), SaveLevel);
    benchmark::DoNotOptimize(floorOut.data());
    const auto t1 = TClock::now();
    const std::string_view file = EncodeMapFile(doc);
    benchmark::DoNotOptimize(file.data());
    const auto t2 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    // file_bytes reports the encoded size from the last iteration.
    fileBytes = file.size();
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["vs_floor"] = ours / floor;
  state.counters["file_bytes"] = double(fileBytes);
}

// The least a safe replace of bytes at path costs, by path alone: a new file beside it, written,
// synced, renamed over it, and the folder synced.
void BareReplace(const std::string& path, const std::string& folder, std::string_view bytes)
{
  // The temp file sits beside the target, so the rename stays within one folder.
  const std::string temp = path + ".tmp";
  // O_EXCL makes the open fail if a temp file of that name already exists.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // This is true only when the open succeeded, one write took every byte, and fsync succeeded.
  const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0)
    throw std::runtime_error("the bare replace failed");
  // Syncing the folder makes the rename itself durable.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

// Save to disk, encode included, against the encode and a bare replace of the same bytes: what the
// checks, the folder descriptor and the kept owner and attributes of the full replace add.
void MapSaveFile(benchmark::State& state, int sizeIndex, TMapKind kind)
{
  const TMapDocument doc = MakeMap(sizeIndex, kind);
  std::string folder = (std::filesystem::temp_directory_path() / "veltrana-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the folder.
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string floorPath = folder + "/floor.png";
  const std::string path = folder + "/map.png";
  double ours = 0, floor = 0;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    // The floor encodes too, so the ratio isolates what SaveMapFile adds over a bare replace.
    BareReplace(floorPath, folder, EncodeMapFile(doc));
    const auto t1 = TClock::now();
    SaveMapFile(doc, path);
    const auto t2 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  std::filesystem::remove_all(folder);
  state.counters["vs_floor"] = ours / floor;
}

void MapLoad(benchmark::State& state, int sizeIndex, TMapKind kind)
{
  const TMapDocument saved = MakeMap(sizeIndex, kind);
  const std::string file(EncodeMapFile(saved));
  const std::string stream = ImageDataOf(file);
  // The filtered rows are exactly what uncompress must produce, so their size fixes the floor's
  // output buffer.
  const std::size_t rawSize = FilteredRows(saved).size();
  std::vector<std::uint8_t> floorOut(rawSize);
  std::vector<std::uint8_t> peerRgba;
  std::vector<png_bytep> peerRows;
  TMapDocument doc;
  TDocumentOverview overview(doc, ColorBlack, ColorBlack);
  double ours = 0, floor = 0, peer = 0;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    // The size is reset each time, since uncompress writes back the length it produced.
    uLongf size = uLongf(floorOut.size());
    uncompress(floorOut.data(), &size, reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
    benchmark::DoNotOptimize(floorOut.data());
    const auto t1 = TClock::now();
    LoadMapBytes(doc, overview, file);
    benchmark::DoNotOptimize(doc.Heights.data());
    const auto t2 = TClock::now();
    // libpng is timed last, as a peer, and does not enter the reported time.
    if (!LibpngLoad(file, peerRgba, peerRows))
      state.SkipWithError("libpng refused the file");
    benchmark::DoNotOptimize(peerRgba.data());
    const auto t3 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    peer += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t1, t2));
  }
  // This is checked once after the loop: the whole height field, but only the first color.
  if (doc.Heights != saved.Heights || doc.ColorRaster[0] != saved.ColorRaster[0])
    state.SkipWithError("the map did not load back");
  state.counters["vs_floor"] = ours / floor;
  state.counters["vs_libpng"] = ours / peer;
}

std::string Chunk(const char* type, const std::string& data)
{
  std::string chunk;
  // A chunk is a 4-byte big-endian length, the type, the data, then a CRC over type and data,
  // starting at offset 4. An empty IDAT is 12 bytes.
  const auto length = std::uint32_t(data.size());
  for (int shift = 24; shift >= 0; shift -= 8)
    chunk += char(length >> shift);
  chunk += type;
  chunk += data;
  const auto crc = std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(chunk.data() + 4), uInt(4 + data.size())));
  for (int shift = 24; shift >= 0; shift -= 8)
    chunk += char(crc >> shift);
  return chunk;
}

// A valid 256 map padded to about 64 MiB: empty IDAT chunks before its image data, or ancillary
// chunks after it.
std::string HugeMapFile(const std::string& map, THugeKind kind)
{
  // The signature and the IHDR chunk, 33 bytes, taken from the front of the file.
  const std::string head = map.substr(0, SignatureBytes + IhdrChunkBytes);
  // Everything between IHDR and the final 12 bytes, the data-less IEND chunk, is kept as one
  // block.
  const std::string data = map.substr(head.size(), map.size() - head.size() - ChunkOverhead);
  const std::string tail = map.substr(map.size() - ChunkOverhead);
  std::string file = head;
  file.reserve(HugeFileBytes + TrailingChunkBytes);
  if (kind == THugeKind::EmptyImageData) {
    const std::string empty = Chunk("IDAT", {});
    // 12-byte empty IDATs are added while the data and IEND still fit within 64 MiB, about 5.6
    // million chunks.
    while (file.size() + empty.size() + data.size() + tail.size() <= HugeFileBytes)
      file += empty;
    return file + data + tail;
  }
  file += data;
  std::mt19937 random(7);
  // Random payload bytes, from a fixed seed.
  std::string padding(TrailingChunkBytes, '\0');
  for (char& c : padding)
    c = char(random());
  // A lowercase first letter marks the chunk as ancillary under PNG's naming rule. Each one is
  // 65536 + 12 bytes, so about a thousand of them fill the file.
  const std::string trailing = Chunk("ruBs", padding);
  while (file.size() + trailing.size() + tail.size() <= HugeFileBytes)
    file += trailing;
  return file + tail;
}

// One read() of the whole file into fresh memory: the least a load of it can cost.
std::size_t ReadWholeFile(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  ::fstat(fd, &st);
  // fstat gives the file length, and the buffer is sized to it.
  const auto size = std::size_t(st.st_size);
  std::unique_ptr<char[]> bytes(new char[size]);
  std::size_t got = 0;
  // The loop repeats read() until the whole file is in, and stops early on end of file or an
  // error.
  while (got < size) {
    const ssize_t n = ::read(fd, bytes.get() + got, size - got);
    if (n <= 0)
      break;
    got += std::size_t(n);
  }
  benchmark::DoNotOptimize(bytes.get());
  ::close(fd);
  return got;
}

void MapLoadHuge(benchmark::State& state, THugeKind kind)
{
  const TMapDocument saved = MakeMap(2, TMapKind::Painted);
  std::string path = (std::filesystem::temp_directory_path() / "veltrana-bench-XXXXXX").string();
  // mkstemp creates the file to claim a unique name. The ofstream below then writes the padded
  // bytes into it.
  const int fd = ::mkstemp(path.data());
  ::close(fd);
  {
    std::ofstream out(path, std::ios::binary);
    const std::string file = HugeMapFile(std::string(EncodeMapFile(saved)), kind);
    out.write(file.data(), std::streamsize(file.size()));
  }
  TMapDocument doc;
  TDocumentOverview overview(doc, ColorBlack, ColorBlack);
  double ours = 0, floor = 0;
  std::size_t fileBytes = 0;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    // The floor reads the same file in each iteration, so both reads see the same page-cache
    // state.
    fileBytes = ReadWholeFile(path);
    const auto t1 = TClock::now();
    LoadMapFile(doc, overview, path);
    benchmark::DoNotOptimize(doc.Heights.data());
    const auto t2 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  std::filesystem::remove(path);
  // The whole color raster is compared here, not only its first cell.
  if (doc.Heights != saved.Heights || doc.ColorRaster != saved.ColorRaster)
    state.SkipWithError("the map did not load back");
  state.counters["vs_floor"] = ours / floor;
  state.counters["file_bytes"] = double(fileBytes);
}

struct TCase {
  const char* Name;
  int SizeIndex;
  TMapKind Kind;
};

// Size indices 0, 1 and 2 give sides of 64, 128 and 256, as the names state.
constexpr TCase Cases[] = {
  {"64/painted", 0, TMapKind::Painted},   {"128/painted", 1, TMapKind::Painted},
  {"256/painted", 2, TMapKind::Painted},  {"256/uniform", 2, TMapKind::Uniform},
  {"256/noise", 2, TMapKind::Noise},
};

const bool Registered = [] {
  for (const TCase& c : Cases) {
    benchmark::RegisterBenchmark((std::string("MapSave/") + c.Name).c_str(), MapSave, c.SizeIndex, c.Kind)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("MapLoad/") + c.Name).c_str(), MapLoad, c.SizeIndex, c.Kind)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  }
  // Only the 64 and 256 painted maps are saved to disk.
  for (const TCase& c : {Cases[0], Cases[2]})
    benchmark::RegisterBenchmark((std::string("MapSaveFile/") + c.Name).c_str(), MapSaveFile, c.SizeIndex, c.Kind)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  // Each huge load runs a fixed HugeIterations times and reports milliseconds.
  for (const auto& [name, kind] : {std::pair{"MapLoad/huge-empty-idat", THugeKind::EmptyImageData},
                                   std::pair{"MapLoad/huge-trailing", THugeKind::TrailingChunks}})
    benchmark::RegisterBenchmark(name, MapLoadHuge, kind)
      ->UseManualTime()
      ->Iterations(HugeIterations)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace
