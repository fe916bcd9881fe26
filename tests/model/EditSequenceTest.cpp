// Seeded random sequences of what a user does to the editing core (paint, erase, drag, fill, pick,
// undo, redo, save, New at each size, Load, close mid-stroke, late releases, whole-map flips, turns,
// shifts and resizes, pasted and erased blocks, mirror painting), with the invariants
// checked after every step against a shadow of the history kept by the test:
//   - undoing everything gives the oldest state the history holds (the map as made or loaded
//     while nothing was dropped), byte for byte; redoing everything gives back the state before;
//   - no cell outside the largest map square since New or Load ever changes (they hold a sentinel);
//   - Modified equals "not at the saved point", and is false once the map is closed;
//   - the history stays within its bound;
//   - a stroke of the sculpt modes alone changes no cell's type, leaves empty and erased cells
//     alone, and gives every cell it changes the colour of its type and new level.
// VELTRANA_SEQUENCE_SEEDS=N runs N seeds instead of the fixed few.

#include "DrawingState.h"
#include "FakeViews.h"
#include "MapEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int StepLimit = 12;
constexpr int StepsPerSeed = 400;
constexpr int FixedSeeds = 6;
constexpr TColor SentinelColor = RGBColor(0x12, 0x34, 0x56);
constexpr std::uint8_t SentinelLevel = 0xA5;
constexpr int PointSizes[] = {1, 3, 5, 21};

// Every level, colour and look of the store (outside the square the sentinel) and the map's size:
// one state of the history.
struct TState {
  std::vector<std::uint8_t> Levels;
  std::vector<TColor> Colors;
  std::vector<TCellLook> Looks;
  int MapSize;
  bool operator==(const TState&) const = default;
};

class TSequence {
public:
  explicit TSequence(unsigned seed) : Random(seed)
  {
    Editor.SetOverview(&Overview);
    // As the editor window makes its grid anew at the new size.
    Editor.OnResized = [this] {
      Grid.Build();
      Reach = std::max(Reach, Doc->MapSize);
    };
  }

  void Run(int steps)
  {
    NewMap(0, true);
    for (int i = 0; i < steps && !testing::Test::HasFatalFailure(); ++i) {
      Step();
      Check();
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << "after step " << i << ": " << Last;
        return;
      }
    }
  }

private:
  std::mt19937 Random;
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TFakeGrid Grid{*Doc};
  TFakeOverview Overview{*Doc};
  TMapEditor Editor{*Doc, StepLimit};
  bool Open = false;
  // The shadow: every state the history can reach, the present and the saved point (-1: none).
  std::vector<TState> States;
  int Present = 0;
  int Saved = 0;
  std::optional<TState> BeforeStroke;
  bool SculptOnly = false;
  // The largest map square since the map was made or loaded: resizes write up to it.
  int Reach = 0;
  std::string Last;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // Mostly on the map, sometimes beside it or far away, as a captured pointer goes.
  TCell SomeCell()
  {
    const int side = std::max(Doc->MapSize, 1);
    if (Chance(10))
      return TCell{Pick(4 * side) - 2 * side, Pick(4 * side) - 2 * side};
    return TCell{Pick(side), Pick(side)};
  }
  TBrush SomeBrush()
  {
    if (Chance(25))
      return TBrush{TPaint{EraserColor, 0}, PointSizes[Pick(4)], TPencilMode::Pencil};
    const TPaint paint{ColorForLevel(TSurfaceType(Pick(4)), Pick(256)), Pick(256)};
    const TPencilMode mode = Chance(50) ? TPencilMode::Pencil : TPencilMode(1 + Pick(4));
    return TBrush{paint, PointSizes[Pick(4)], mode, SomeMirror()};
  }
  TMirror SomeMirror() { return Chance(70) ? TMirror::Off : TMirror(1 + Pick(3)); }
  TCellRect SomeRect()
  {
    const TCell a = SomeCell();
    const TCell b = SomeCell();
    return TCellRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  }
  // An edit that is a step of its own, never a stroke held.
  template <typename TEdit>
  void OneStep(TEdit edit)
  {
    Editor.EndStroke();
    StrokeEnded();
    StrokeStarted();
    SculptOnly = false;
    edit();
    StrokeEnded();
  }
  TBrush Used(TBrush brush)
  {
    SculptOnly = SculptOnly && brush.Mode != TPencilMode::Pencil;
    return brush;
  }

  // What a right click on the cell must pick, read from the store by the test's own rule: the
  // cell's level, and its type by the one channel its colour lights; nothing off the map or on
  // an erased cell.
  std::optional<TPick> CellPick(TCell cell) const
  {
    if (cell.X < 0 || cell.Y < 0 || cell.X >= Doc->MapSize || cell.Y >= Doc->MapSize)
      return std::nullopt;
    const TColor color = Doc->GetCellColor(cell.X, cell.Y);
    if (color == EraserColor)
      return std::nullopt;
    const TSurfaceType type = color == ColorBlack ? stNt
                              : RedOf(color)      ? stMn
                              : GreenOf(color)    ? stLd
                                                  : stWt;
    return TPick{type, Doc->GetHeight(cell.X, cell.Y)};
  }

  TState Now() const
  {
    return TState{{Doc->Heights.begin(), Doc->Heights.end()},
                  {Doc->ColorRaster.begin(), Doc->ColorRaster.end()},
                  {Grid.Looks().begin(), Grid.Looks().end()},
                  Doc->MapSize};
  }

  void FillOutsideWithSentinel()
  {
    for (int y = 0; y < MaxMapSize; ++y)
      for (int x = 0; x < MaxMapSize; ++x)
        if (!Doc->InMap(x, y)) {
          Doc->SetHeight(x, y, SentinelLevel);
          Doc->SetCellColor(x, y, SentinelColor);
        }
  }

  void Opened()
  {
    FillOutsideWithSentinel();
    Grid.Build();
    for (int y = 0; y < Doc->MapSize; ++y)
      for (int x = 0; x < Doc->MapSize; ++x)
        Overview.PaintCell(x, y, Doc->GetCellColor(x, y));
    Editor.OpenMap(Grid);
    Open = true;
    Reach = Doc->MapSize;
    States = {Now()};
    Present = Saved = 0;
    BeforeStroke.reset();
  }

  // The save prompt of New, Load and the close: the stroke ends, and the user was asked.
  void Prompt()
  {
    Editor.EndStroke();
    StrokeEnded();
    Editor.MarkSaved();
    Saved = Present;
  }

  // New as the windows run it; without the prompt when asked, to see the core drop the stroke.
  void NewMap(int sizeIndex, bool prompt)
  {
    if (prompt)
      Prompt();
    const TColor color = ColorForLevel(TSurfaceType(Pick(4)), Pick(256));
    Doc->ClearHeights();
    Doc->SetMapSizeIndex(sizeIndex);
    Doc->ResetColorRaster(color, ColorWhite);
    Doc->FillHeights(Pick(256));
    Opened();
  }

  void LoadMap()
  {
    Prompt();
    Doc->SetMapSizeIndex(Pick(3));
    for (int y = 0; y < Doc->MapSize; ++y)
      for (int x = 0; x < Doc->MapSize; ++x) {
        Doc->SetCellColor(x, y, TColor(Random()) & 0xFFFFFF);
        Doc->SetHeight(x, y, Pick(256));
      }
    Opened();
  }

  void StrokeStarted()
  {
    if (Open && !BeforeStroke)
      BeforeStroke = States[std::size_t(Present)];
  }

  // What the core's stroke became in the shadow: a step when it changed anything.
  void StrokeEnded()
  {
    if (!BeforeStroke)
      return;
    TState after = Now();
    if (SculptOnly)
      CheckSculpted(*BeforeStroke, after);
    const bool changed = after != *BeforeStroke;
    BeforeStroke.reset();
    if (!changed)
      return;
    States.resize(std::size_t(Present) + 1);
    if (Saved > Present)
      Saved = -1;
    States.push_back(std::move(after));
    ++Present;
    if (int(States.size()) > StepLimit + 1) {
      States.erase(States.begin());
      --Present;
      Saved = Saved > 0 ? Saved - 1 : -1;
    }
  }

  void CheckSculpted(const TState& before, const TState& after)
  {
    // Colours are stored row by row, levels column by column.
    for (std::size_t y = 0; y < MaxMapSize; ++y)
      for (std::size_t x = 0; x < MaxMapSize; ++x) {
        const std::size_t c = y * MaxMapSize + x;
        const std::size_t l = x * MaxMapSize + y;
        const TSurfaceType type = SurfaceTypeOfColor(before.Colors[c]);
        if (after.Colors[c] == before.Colors[c] && after.Levels[l] == before.Levels[l])
          continue;
        ASSERT_NE(type, stNt) << "a sculpt stroke changed an empty or erased cell";
        ASSERT_EQ(SurfaceTypeOfColor(after.Colors[c]), type) << "a sculpt stroke changed a type";
        ASSERT_EQ(after.Colors[c], ColorForLevel(type, after.Levels[l])) << "a colour does not follow its level";
      }
  }

  void Press()
  {
    Editor.EndStroke();
    StrokeEnded();
    StrokeStarted();
    SculptOnly = true;
    Editor.BeginStroke(SomeCell(), Used(SomeBrush()));
  }

  void Step()
  {
    switch (Pick(19)) {
    case 0:
      Last = "paint";
      Press();
      Editor.EndStroke();
      StrokeEnded();
      break;
    case 1:
    case 2: {
      Last = "drag";
      Press();
      const TBrush brush = SomeBrush();
      for (int moves = Pick(5) + 1; moves > 0; --moves)
        Editor.ExtendStroke(SomeCell(), Used(Chance(20) ? SomeBrush() : brush));
      if (Chance(70)) {
        Editor.EndStroke();
        StrokeEnded();
      }
      break;
    }
    case 3: {
      Last = "pick";
      const TState before = Now();
      const TCell cell = SomeCell();
      const auto pick = PickFromCell(*Doc, cell.X * CellPitch, cell.Y * CellPitch);
      const auto expected = CellPick(cell);
      EXPECT_EQ(pick, expected) << "the pick at " << cell.X << "," << cell.Y << " of the " << Doc->MapSize << " map";
      if (pick && expected) {
        TDrawingState state;
        ApplyPick(state, *pick);
        EXPECT_EQ(state.SurfaceType, expected->SurfaceType);
        EXPECT_EQ(state.Level, expected->Level);
        EXPECT_EQ(state.CurrentColor, ColorForLevel(expected->SurfaceType, expected->Level));
      }
      EXPECT_EQ(Now(), before) << "a pick changed the map";
      break;
    }
    case 4:
    case 5:
      Last = "undo";
      if (Open && !Editor.StrokeHeld() && Present > 0)
        --Present;
      Editor.Undo();
      break;
    case 6:
      Last = "redo";
      if (Open && !Editor.StrokeHeld() && Present + 1 < int(States.size()))
        ++Present;
      Editor.Redo();
      break;
    case 7:
      Last = "save";
      Editor.MarkSaved();
      StrokeEnded();
      Saved = Present;
      break;
    case 8:
      Last = "new";
      NewMap(Pick(3), !Chance(30));
      break;
    case 9:
      Last = "load";
      LoadMap();
      break;
    case 10:
      Last = "close mid-stroke";
      if (Open)
        Press();
      // The window closes without its release; the core drops the stroke.
      Editor.CloseMap();
      BeforeStroke.reset();
      Open = false;
      break;
    case 11:
      Last = "late release";
      Editor.ExtendStroke(SomeCell(), Used(SomeBrush()));
      Editor.EndStroke();
      StrokeEnded();
      break;
    case 13: {
      Last = "fill";
      Editor.EndStroke();
      StrokeEnded();
      StrokeStarted();
      SculptOnly = false;
      Editor.Fill(SomeCell(), SomeBrush().Paint, SomeMirror());
      StrokeEnded();
      break;
    }
    case 15:
      Last = "transform";
      OneStep([&] {
        const TCellBlock map = MapBlock(*Doc);
        Editor.ReplaceMap(Chance(60) ? Transformed(map, TBlockTransform(Pick(4)))
                                     : Shifted(map, Pick(3) - 1, Pick(3) - 1));
      });
      break;
    case 16:
      Last = "resize";
      OneStep([&] { Editor.Resize(Pick(3), SomeBrush().Paint, ColorWhite); });
      break;
    case 17:
      Last = "paste";
      OneStep([&] {
        TCellBlock block = CopyBlock(*Doc, SomeRect());
        for (int turns = Pick(3); turns > 0 && !block.Empty(); --turns)
          block = Transformed(block, TBlockTransform(Pick(4)));
        Editor.PlaceBlock(block, SomeCell());
      });
      break;
    case 18:
      Last = "erase selection";
      OneStep([&] { Editor.FillRect(SomeRect(), TPaint{EraserColor, 0}); });
      break;
    case 12:
      Last = "abandon";
      Editor.AbandonStroke();
      BeforeStroke.reset();
      break;
    default:
      Last = "reopen";
      if (!Open)
        NewMap(Pick(3), true);
      break;
    }
  }

  void Check()
  {
    EXPECT_EQ(Grid.WritesOutside(), 0);
    EXPECT_EQ(Overview.WritesOutside, 0);
    for (int y = 0; y < MaxMapSize; ++y)
      for (int x = 0; x < MaxMapSize; ++x)
        if ((x >= Reach || y >= Reach) && (Doc->GetHeight(x, y) != SentinelLevel || Doc->GetCellColor(x, y) != SentinelColor)) {
          ADD_FAILURE() << "cell " << x << "," << y << " outside the " << Doc->MapSize << " map changed";
          return;
        }
    EXPECT_LE(Editor.Steps().UndoSteps() + Editor.Steps().RedoSteps(), StepLimit);
    EXPECT_LE(Editor.Steps().HeldBytes(), TEditHistory::MaxBytes);
    if (!Open) {
      EXPECT_FALSE(Doc->Modified) << "a closed map is given up";
      return;
    }
    if (Editor.StrokeHeld()) {
      EXPECT_TRUE(Doc->Modified);
      return;
    }
    EXPECT_EQ(Editor.Steps().UndoSteps(), Present);
    EXPECT_EQ(Editor.Steps().RedoSteps(), int(States.size()) - 1 - Present);
    EXPECT_EQ(Doc->Modified, Present != Saved);
    EXPECT_TRUE(Now() == States[std::size_t(Present)]) << "the map is not the history's present";
    // All the way back and forward again.
    for (int i = 0; i < Present; ++i)
      Editor.Undo();
    EXPECT_TRUE(Now() == States.front()) << "undoing everything does not give the oldest state";
    EXPECT_EQ(Doc->Modified, Saved != 0);
    for (int i = 0; i + 1 < int(States.size()); ++i)
      Editor.Redo();
    EXPECT_TRUE(Now() == States.back()) << "redoing everything does not give the newest state";
    for (int i = int(States.size()) - 1; i > Present; --i)
      Editor.Undo();
    EXPECT_TRUE(Now() == States[std::size_t(Present)]);
    EXPECT_EQ(Doc->Modified, Present != Saved);
  }
};

int SeedCount()
{
  const char* wanted = std::getenv("VELTRANA_SEQUENCE_SEEDS");
  const int n = wanted ? std::atoi(wanted) : 0;
  return n > 0 ? n : FixedSeeds;
}

TEST(EditSequence, RandomUseKeepsTheInvariants)
{
  for (int seed = 1; seed <= SeedCount() && !HasFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::make_unique<TSequence>(unsigned(seed))->Run(StepsPerSeed);
  }
}

} // namespace
