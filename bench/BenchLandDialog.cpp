// The "Создать рельеф" dialog's redraw after a changed value (the land anew, its shaded picture on
// the preview) against making the same land alone.

#include "BenchClock.h"
#include "LandDialogs.h"
#include "LandGenerator.h"

#include <QSpinBox>

#include <benchmark/benchmark.h>

namespace {

constexpr double MillisecondsPerSecond = 1e3;
constexpr int LowestWater = 30;
constexpr int WaterSpan = 20;

void EditorLandPreview(benchmark::State& state)
{
  TLandDialog dialog(nullptr);
  double floor = 0.0;
  double ours = 0.0;
  int i = 0;
  for (auto _ : state) {
    const int water = LowestWater + i++ % WaterSpan;
    TLandParams params = dialog.Params();
    params.WaterShare = water;
    const auto t0 = TClock::now();
    benchmark::DoNotOptimize(GenerateLand(params));
    const auto t1 = TClock::now();
    dialog.Water->setValue(water == dialog.Water->value() ? water + 1 : water);
    const auto t2 = TClock::now();
    floor += Seconds(t0, t1);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["ms_per_redraw"] = ours / double(state.iterations()) * MillisecondsPerSecond;
  state.counters["vs_floor"] = ours / floor;
}

} // namespace

BENCHMARK(EditorLandPreview)->UseManualTime()->Unit(benchmark::kMillisecond);
