// Frames of the 3D view of a 256 map at 800 x 600, each after a 21 x 21 stamp's worth of changed
// cells, against frames of an empty view in the same run. Needs a display with OpenGL: run under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software renderer.

#include "BenchClock.h"
#include "DrawingState.h"
#include "TerrainView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr QSize ViewSize{800, 600};
constexpr int BigPencil = 21;

// Rolling land, water in the hollows and mountains on the heights.
std::unique_ptr<TMapDocument> HillyMap()
{
  auto doc = std::make_unique<TMapDocument>();
  doc->SetMapSizeIndex(2);
  for (int y = 0; y < MaxMapSize; ++y)
    for (int x = 0; x < MaxMapSize; ++x) {
      const double h = 300.0 * std::sin(x / 19.0) * std::cos(y / 23.0) + 60.0 * std::sin((x + y) / 7.0);
      const TSurfaceType type = h < 0 ? stWt : (h < 200 ? stLd : stMn);
      const int level = ClampLevel(type == stWt ? int(-h) : (type == stLd ? int(h) : int(h) - 200));
      doc->SetCellColor(x, y, ColorForLevel(type, level));
      doc->SetHeight(x, y, level);
    }
  return doc;
}

double FrameSeconds(TTerrainView& view, int i)
{
  const int at = (i * 37) % (MaxMapSize - BigPencil);
  view.CellsChanged(TCellRect{at, at, at + BigPencil - 1, at + BigPencil - 1});
  const auto t0 = TClock::now();
  benchmark::DoNotOptimize(view.grabFramebuffer());
  return Seconds(t0, TClock::now());
}

void TerrainFrame256(benchmark::State& state)
{
  const auto doc = HillyMap();
  const TMapDocument empty;
  TTerrainView view(*doc);
  TTerrainView floorView(empty);
  for (TTerrainView* v : {&view, &floorView}) {
    v->resize(ViewSize);
    v->show();
    v->grabFramebuffer();
  }
  // Without a context the frames would only clear.
  if (!view.isValid() || !floorView.isValid()) {
    state.SkipWithError("the 3D view has no valid OpenGL context");
    return;
  }
  double ours = 0.0;
  double floor = 0.0;
  int i = 0;
  for (auto _ : state) {
    const double frame = FrameSeconds(view, i);
    floor += FrameSeconds(floorView, i++);
    ours += frame;
    state.SetIterationTime(frame);
  }
  const double frames = double(state.iterations());
  state.counters["fps"] = frames / ours;
  state.counters["fps_empty"] = frames / floor;
  state.counters["vs_floor"] = ours / floor;
}

} // namespace

BENCHMARK(TerrainFrame256)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
