// The 3D view's mesh work: the update after a 21 x 21 stamp against the stamp itself (the editing
// core writing a 256 map's document, overview and 8-pixel grid), and the full build of a 256 map's
// mesh against a plain fill of the same vertex memory.

#include "BenchClock.h"
#include "BenchMapSet.h"
#include "DrawingState.h"
#include "MapEditor.h"
#include "TerrainMesh.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Side = 256;
constexpr int BigPencil = 21;
constexpr double MicrosecondsPerSecond = 1e6;
constexpr double MillisecondsPerSecond = 1e3;

using bench::TMapSet;

void TerrainMeshAfterStamp(benchmark::State& state)
{
  TMapSet set;
  TTerrainMesh mesh;
  mesh.Build(*set.Doc, DefaultVerticalScale(Side));
  double stamp = 0.0;
  double ours = 0.0;
  int i = 0;
  for (auto _ : state) {
    // Stamps across the map, each level different, so every one changes its cells.
    const TCell cell{(i * 37) % Side, (i * 53) % Side};
    const TBrush brush{TPaint{ColorForLevel(stMn, i % 256), i % 256}, BigPencil, TPencilMode::Pencil};
    ++i;
    const auto t0 = TClock::now();
    const TCellRect changed = set.Editor->BeginStroke(cell, brush);
    set.Editor->EndStroke();
    const auto t1 = TClock::now();
    benchmark::DoNotOptimize(mesh.Update(*set.Doc, changed));
    const auto t2 = TClock::now();
    stamp += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["us_per_update"] = ours / double(state.iterations()) * MicrosecondsPerSecond;
  state.counters["vs_floor"] = ours / stamp;
}

void TerrainMeshBuild(benchmark::State& state)
{
  TMapSet set;
  TTerrainMesh mesh;
  std::vector<TMeshVertex> copy(std::size_t(Side) * Side);
  double floor = 0.0;
  double ours = 0.0;
  int i = 0;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    std::memset(static_cast<void*>(copy.data()), i++ & 0xFF, copy.size() * sizeof(TMeshVertex));
    benchmark::ClobberMemory();
    const auto t1 = TClock::now();
    mesh.Build(*set.Doc, DefaultVerticalScale(Side) * float(1 + (i & 1)));
    benchmark::ClobberMemory();
    const auto t2 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["ms_per_build"] = ours / double(state.iterations()) * MillisecondsPerSecond;
  state.counters["vs_floor"] = ours / floor;
}

} // namespace

BENCHMARK(TerrainMeshAfterStamp)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TerrainMeshBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
