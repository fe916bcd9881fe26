// The recovery copy's write of a 256 map against a Save of the same map into the same folder (the
// floor), both through the atomic replace and timed in turn in the same run: a later write of a
// copy, and the first write after a save, which took the copy's map away but kept its record.

#include "BenchClock.h"
#include "MapEditor.h"
#include "MapFile.h"
#include "RecoveryKeeper.h"
#include "SurfaceType.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int BigSizeIndex = 2;
constexpr int PencilSize = 21;

// A clock the benchmark moves past each quiet spell at once.
class TJumpingClock : public TRecoveryClock {
public:
  std::chrono::steady_clock::time_point Now() const override { return Steady; }
  std::chrono::steady_clock::time_point Steady{};
};

// A 256 map open in the editing core, its copies kept in a scratch folder beside its saves.
struct TKeptMap {
  TKeptMap()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrana-bench-XXXXXX").string();
    Folder = ::mkdtemp(pattern.data());
    Doc->SetMapSizeIndex(BigSizeIndex);
    Doc->ResetColorRaster(ColorForLevel(stWt, 30), ColorBlack);
    Doc->FillHeights(30);
    Editor.OpenMap(Grid);
    Keeper = std::make_unique<TRecoveryKeeper>((Folder / "recovery").string(), *Doc, Editor, Clock);
    Editor.OnChanged = [this] { Keeper->Changed(); };
  }
  ~TKeptMap()
  {
    Editor.OnChanged = nullptr;
    Keeper.reset();
    std::filesystem::remove_all(Folder);
  }
  // A stroke somewhere new, so every write has a map of its own to write.
  void Paint(int i)
  {
    const int x = (i * 37) % MaxMapSize;
    const int y = (i * 53) % MaxMapSize;
    Editor.BeginStroke({x, y}, {{ColorForLevel(stLd, i % 256), i % 256}, PencilSize});
    Editor.EndStroke();
    Clock.Steady += TRecoveryKeeper::QuietSpell;
  }

  struct TNoGrid : TZoomedView {
    void PaintCell(int, int, TColor) override {}
  } Grid;
  std::filesystem::path Folder;
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TMapEditor Editor{*Doc};
  TJumpingClock Clock;
  std::unique_ptr<TRecoveryKeeper> Keeper;
};

enum class TCopyWrite { Later, AfterSave };

void RecoveryWrite(benchmark::State& state, TCopyWrite kind)
{
  TKeptMap kept;
  const std::string savePath = (kept.Folder / "saved.png").string();
  SaveMapFile(*kept.Doc, savePath);
  double ours = 0, floor = 0;
  int i = 0;
  int round = 0;
  for (auto _ : state) {
    kept.Paint(++i);
    if (kind == TCopyWrite::AfterSave)
      kept.Editor.MarkSaved(), kept.Paint(++i);
    // In turn which goes first, so neither always meets the disk the other left busy; counted
    // apart from the strokes, of which a round after a save paints two.
    const bool saveFirst = round++ % 2 == 0;
    const auto t0 = TClock::now();
    if (saveFirst)
      SaveMapFile(*kept.Doc, savePath);
    const auto t1 = TClock::now();
    kept.Keeper->WriteIfDue();
    const auto t2 = TClock::now();
    if (!saveFirst)
      SaveMapFile(*kept.Doc, savePath);
    const auto t3 = TClock::now();
    if (!kept.Keeper->CopyOnDisk())
      state.SkipWithError("the copy was not written");
    floor += Seconds(t0, t1) + Seconds(t2, t3);
    ours += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["vs_floor"] = ours / floor;
}

BENCHMARK_CAPTURE(RecoveryWrite, 256, TCopyWrite::Later)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecoveryWrite, 256_after_save, TCopyWrite::AfterSave)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
