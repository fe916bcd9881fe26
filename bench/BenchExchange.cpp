// Heightmap export and import of a 256 map, each timed against the map load plus save of the same
// map in the same run: an export is a load and an encode, an import a decode and a save.

#include "BenchClock.h"
#include "DocumentOverview.h"
#include "HeightmapDecode.h"
#include "HeightmapEncode.h"
#include "MapFile.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// The size index that SetMapSizeIndex turns into the 256 side named in the registered benchmarks.
constexpr int Side256Index = 2;
// The loops step by this and fill whole squares, so the map side must be a multiple of it: 256
// gives 32 patches a side, 1024 in all.
constexpr int PatchSide = 8;

// Patches of one type with levels that vary inside them, as painted terrain does.
TMapDocument TerrainMap()
{
  TMapDocument doc;
  doc.SetMapSizeIndex(Side256Index);
  // A fixed seed builds the same map on every run, so times from different runs are comparable.
  std::mt19937 random(256);
  const TSurfaceType types[] = {stNt, stWt, stLd, stMn};
  for (int px = 0; px < doc.MapSize; px += PatchSide)
    for (int py = 0; py < doc.MapSize; py += PatchSide) {
      // One type is drawn per patch, and a base level of 0 to 199.
      const TSurfaceType type = types[random() % 4];
      const int base = int(random() % 200);
      for (int x = px; x < px + PatchSide; ++x)
        for (int y = py; y < py + PatchSide; ++y) {
          // Cells of stNt always get level 0. Other cells get base plus 0 to 39, so levels stay in
          // 0..238.
          const int level = type == stNt ? 0 : base + int(random() % 40);
          // Color and height come from the same type and level, so the exported type mask can be
          // read off the colors.
          doc.SetCellColor(x, y, ColorForLevel(type, level));
          doc.SetHeight(x, y, level);
        }
    }
  return doc;
}

// The floor: the map load and the map save of the map file.
double LoadPlusSave(const std::string& file, TMapDocument& doc, TDocumentOverview& overview)
{
  const auto t0 = TClock::now();
  LoadMapBytes(doc, overview, file);
  // Encoding the freshly loaded document counts the save. DoNotOptimize keeps the encoded bytes
  // from being dropped.
  benchmark::DoNotOptimize(EncodeMapFile(doc).data());
  return Seconds(t0, TClock::now());
}

void MapExport(benchmark::State& state, bool withTypes)
{
  // The map file is encoded once, outside the loop, and every iteration loads these same bytes.
  const std::string file(EncodeMapFile(TerrainMap()));
  TMapDocument doc;
  // The overview is bound to doc and is handed to every load into it.
  TDocumentOverview overview(doc, ColorBlack, ColorBlack);
  double ours = 0, floor = 0;
  for (auto _ : state) {
    // The floor is timed in the same iteration, just before the export, so both run under the same
    // machine state.
    floor += LoadPlusSave(file, doc, overview);
    const auto t0 = TClock::now();
    LoadMapBytes(doc, overview, file);
    benchmark::DoNotOptimize(EncodeHeightmap(HeightGridOf(doc, {}), THeightmapFormat::Png16).data());
    if (withTypes)
      benchmark::DoNotOptimize(EncodeTypeMask(TypeMaskOf(doc, {})).data());
    const auto t1 = TClock::now();
    ours += Seconds(t0, t1);
    // Only the export is reported as manual time, so the floor never adds to the shown time.
    state.SetIterationTime(Seconds(t0, t1));
  }
  // This is the ratio of summed times, so 300 µs of export against 200 µs of load plus save gives
  // 1.5.
  state.counters["vs_floor"] = ours / floor;
}

void MapImport(benchmark::State& state, bool withTypes)
{
  const TMapDocument map = TerrainMap();
  const std::string file(EncodeMapFile(map));
  // The heightmap and the mask are encoded once from the same map, so each import decodes fixed
  // input.
  const std::string heights = EncodeHeightmap(HeightGridOf(map, {}), THeightmapFormat::Png16);
  const std::string types = EncodeTypeMask(TypeMaskOf(map, {}));
  // These spans view the strings' storage, which lives until the function returns and so outlasts
  // the loop.
  const auto bytes = [](const std::string& s) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  TMapDocument doc;
  TDocumentOverview overview(doc, ColorBlack, ColorBlack);
  double ours = 0, floor = 0;
  for (auto _ : state) {
    floor += LoadPlusSave(file, doc, overview);
    const auto t0 = TClock::now();
    TPngMemorySource heightSource(bytes(heights));
    const THeightGrid grid = DecodeHeightmap(heightSource);
    // A fresh document each iteration keeps one import from inheriting cells from the last.
    TMapDocument imported;
    if (withTypes) {
      TPngMemorySource maskSource(bytes(types));
      // The mask is decoded at the heightmap's side, so both grids cover the same cells.
      const TMaskGrid mask = DecodeTypeMask(maskSource, grid.Side);
      MapFromHeightmap(imported, grid, &mask, false);
    } else {
      MapFromHeightmap(imported, grid, nullptr, false);
    }
    const std::string_view saved = EncodeMapFile(imported);
    benchmark::DoNotOptimize(saved.data());
    const auto t1 = TClock::now();
    // The check runs after t1, so it is not timed. It is made only with types: with heights alone
    // the saved bytes are not required to match.
    if (withTypes && saved != file)
      state.SkipWithError("the import did not give the map back");
    ours += Seconds(t0, t1);
    state.SetIterationTime(Seconds(t0, t1));
  }
  state.counters["vs_floor"] = ours / floor;
}

// Calling the lambda at static initialization registers all four benchmarks before main runs.
const bool Registered = [] {
  for (const bool withTypes : {false, true}) {
    const std::string suffix = withTypes ? "/types" : "";
    benchmark::RegisterBenchmark(("MapExport/256" + suffix).c_str(), MapExport, withTypes)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("MapImport/256" + suffix).c_str(), MapImport, withTypes)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

} // namespace
