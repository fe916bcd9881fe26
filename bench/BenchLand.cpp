// Generated land and erosion: the field and cells of a 256 map from noise and its relief preview
// against a plain fill of the same cells, 50,000 droplets against a copy of the field they wear,
// and one stamp of the erode mode with a 21 x 21 pencil against a pencil stamp of the same square,
// plain and with the mirror on both axes.

#include "BenchClock.h"
#include "BenchMapSet.h"
#include "DrawingState.h"
#include "LandCells.h"
#include "LandGenerator.h"
#include "MapEditor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Side = 256;
constexpr int BigPencil = 21;
constexpr int Droplets = 50000;
constexpr double MillisecondsPerSecond = 1e3;
constexpr double MicrosecondsPerSecond = 1e6;

// The floor of the generator: the cells it makes, written by a plain fill.
double FillCells(TCellBlock& block, int i)
{
  const auto t0 = TClock::now();
  std::fill(block.Colors.begin(), block.Colors.end(), ColorForLevel(stLd, i & 0xFF));
  std::memset(block.Levels.data(), i & 0xFF, block.Levels.size());
  benchmark::ClobberMemory();
  return Seconds(t0, TClock::now());
}

// The land of a new seed each time; with the preview, what the dialog redraws when a value
// changes: the land anew and its shaded picture.
void LandFromNoise(benchmark::State& state, bool preview)
{
  TCellBlock floorBlock(Side, Side);
  double floor = 0.0;
  double ours = 0.0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    floor += FillCells(floorBlock, int(seed));
    TLandParams params;
    params.Seed = seed++;
    const auto t0 = TClock::now();
    if (preview)
      benchmark::DoNotOptimize(ReliefPicture(GenerateLand(params)));
    else
      benchmark::DoNotOptimize(GenerateLand(params));
    const double t = Seconds(t0, TClock::now());
    ours += t;
    state.SetIterationTime(t);
  }
  state.counters["ms_per_map"] = ours / double(state.iterations()) * MillisecondsPerSecond;
  state.counters["vs_floor"] = ours / floor;
}

void LandDroplets(benchmark::State& state)
{
  const THeightField land = GenerateField(TLandParams{});
  THeightField field = land;
  double floor = 0.0;
  double ours = 0.0;
  TErosion erosion;
  erosion.Droplets = Droplets;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    field = land;
    benchmark::ClobberMemory();
    const auto t1 = TClock::now();
    ErodeHydraulic(field, erosion, TDropArea{0, 0, Side - 1, Side - 1});
    benchmark::ClobberMemory();
    const auto t2 = TClock::now();
    ++erosion.Seed;
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["ms_per_50k"] = ours / double(state.iterations()) * MillisecondsPerSecond;
  state.counters["vs_floor"] = ours / floor;
}

// A generated 256 map open in the editing core with an 8-pixel grid, the erode mode's stamp set.
// A generated 256 map in the editing core, the erode mode's stamp set.
struct TLandSet : bench::TMapSet {
  TLandSet()
  {
    Editor->ErosionStamps = ::ErosionStamps;
    TLandParams params;
    params.WaterShare = 10;
    Editor->ReplaceMap(GenerateLand(params));
  }
};

// With the mirror on both axes the floor is the pencil's four squares.
void LandErodeStamp(benchmark::State& state, TMirror mirror)
{
  TLandSet set;
  double floor = 0.0;
  double ours = 0.0;
  int i = 0;
  for (auto _ : state) {
    const TCell cell{20 + (i * 37) % (Side - 40), 20 + (i * 53) % (Side - 40)};
    ++i;
    const TBrush pencil{TPaint{ColorForLevel(stLd, i % 256), i % 256}, BigPencil, TPencilMode::Pencil, mirror};
    const TBrush erode{TPaint{}, BigPencil, TPencilMode::Erode, mirror};
    // The floor paints the square and takes it back, so the erosion finds the land as it was.
    const auto t0 = TClock::now();
    set.Editor->BeginStroke(cell, pencil);
    set.Editor->EndStroke();
    const auto t1 = TClock::now();
    set.Editor->Undo();
    const auto t2 = TClock::now();
    set.Editor->BeginStroke(cell, erode);
    set.Editor->EndStroke();
    const auto t3 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t2, t3));
  }
  state.counters["us_per_stamp"] = ours / double(state.iterations()) * MicrosecondsPerSecond;
  state.counters["vs_floor"] = ours / floor;
}

} // namespace

BENCHMARK_CAPTURE(LandFromNoise, generate, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LandFromNoise, preview, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LandDroplets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LandErodeStamp, plain, TMirror::Off)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LandErodeStamp, four_fold, TMirror::Both)->UseManualTime()->Unit(benchmark::kMicrosecond);
