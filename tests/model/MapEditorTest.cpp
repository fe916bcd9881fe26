// The editing core driven by short scripts of presses, moves, releases, undo, redo, saves, new
// maps and closes, each checked for the cells it leaves, the history and Modified.

#include "FakeViews.h"
#include "MapEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Side = 8;
constexpr int Rows = 3;
constexpr TColor Initial = RGBColor(0, 0, 200);
constexpr int InitialLevel = 5;

// The paints of a script by their letter: '.' is what the map was made with.
TPaint PaintOf(char c)
{
  switch (c) {
  case 'a': return {RGBColor(0, 200, 0), 10};
  case 'b': return {RGBColor(150, 0, 0), 20};
  case 'x': return {EraserColor, 0};
  default: return {Initial, InitialLevel};
  }
}

// An 8-cell map with 3 rows in use (the rest of the square stays as made), open in the core.
struct TEditorFixture {
  TEditorFixture()
  {
    Doc->MapSize = Side;
    Make();
    Editor.SetOverview(&Overview);
    Editor.OpenMap(Grid);
  }
  void Make()
  {
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x) {
        Doc->SetCellColor(x, y, Initial);
        Doc->SetHeight(x, y, InitialLevel);
        Overview.PaintCell(x, y, Initial);
      }
    Grid.Build();
  }
  // Runs "press a 1,1 3; move x 4,1; release; undo; redo; save; open; close; abandon".
  void Run(const std::string& script)
  {
    std::stringstream ops(script);
    std::string op;
    while (std::getline(ops, op, ';')) {
      std::stringstream words(op);
      std::string verb;
      words >> verb;
      if (verb == "press" || verb == "move") {
        char paint = '.';
        int x = 0, y = 0, size = 1;
        char comma = ',';
        words >> paint >> x >> comma >> y;
        if (!(words >> size))
          size = 1;
        const TBrush brush{PaintOf(paint), size};
        if (verb == "press")
          Editor.BeginStroke({x, y}, brush);
        else
          Editor.ExtendStroke({x, y}, brush);
      } else if (verb == "release") {
        Editor.EndStroke();
      } else if (verb == "undo") {
        Editor.Undo();
      } else if (verb == "redo") {
        Editor.Redo();
      } else if (verb == "save") {
        Editor.MarkSaved();
      } else if (verb == "open") {
        Make();
        Editor.OpenMap(Grid);
      } else if (verb == "close") {
        Editor.CloseMap();
      } else if (verb == "abandon") {
        Editor.AbandonStroke();
      } else {
        ADD_FAILURE() << "unknown step " << op;
      }
    }
  }
  // The letter of each cell of the rows in use, by its colour and level; '?' for neither.
  std::string Cells() const
  {
    std::string out;
    for (int y = 0; y < Rows; ++y) {
      if (y)
        out += '|';
      for (int x = 0; x < Side; ++x) {
        char letter = '?';
        for (char c : {'.', 'a', 'b', 'x'})
          if (Doc->GetCellColor(x, y) == PaintOf(c).Color && Doc->GetHeight(x, y) == PaintOf(c).Level)
            letter = c;
        // Both pictures show what the document holds.
        if (Grid.Color(x, y) != Doc->GetCellColor(x, y) || Overview.Color(x, y) != Doc->GetCellColor(x, y))
          letter = '!';
        out += letter;
      }
    }
    return out;
  }

  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TFakeGrid Grid{*Doc};
  TFakeOverview Overview{*Doc};
  TMapEditor Editor{*Doc};
};

struct TScriptCase {
  const char* Name;
  const char* Script;
  const char* Cells;
  int UndoSteps;
  int RedoSteps;
  bool Modified;
  bool Held;
};

void PrintTo(const TScriptCase& c, std::ostream* os)
{
  *os << c.Name;
}

class EditorScriptTest : public testing::TestWithParam<TScriptCase> {};

TEST_P(EditorScriptTest, LeavesCellsHistoryAndModified)
{
  const TScriptCase& c = GetParam();
  TEditorFixture f;
  f.Run(c.Script);
  EXPECT_EQ(f.Cells(), c.Cells);
  EXPECT_EQ(f.Editor.Steps().UndoSteps(), c.UndoSteps);
  EXPECT_EQ(f.Editor.Steps().RedoSteps(), c.RedoSteps);
  EXPECT_EQ(f.Doc->Modified, c.Modified);
  EXPECT_EQ(f.Editor.StrokeHeld(), c.Held);
  EXPECT_EQ(f.Grid.WritesOutside() + f.Overview.WritesOutside, 0);
}

const TScriptCase ScriptCases[] = {
  {"OneStamp", "press a 1,1; release", "........|.a......|........", 1, 0, true, false},
  {"ModifiedWhileHeld", "press a 1,1", "........|.a......|........", 0, 0, true, true},
  {"ADragIsOneStep", "press a 1,1; move a 4,1; move a 4,2; release",
   "........|.aaaa...|....a...", 1, 0, true, false},
  // The line of a move includes the cell last stamped, in the move's paint.
  {"TheMovesPaintDecidesItsLine", "press a 0,0; move x 3,0; release", "xxxx....|........|........", 1, 0, true, false},
  {"ThePencilIsClampedToTheMap", "press b -1,-1 3; move b 8,-1 3; release",
   "bbbbbbbb|........|........", 1, 0, true, false},
  {"UndoTakesTheStrokeBack", "press a 1,1; move a 3,1; release; undo", "........|........|........", 0, 1, false, false},
  {"RedoMakesItAgain", "press a 1,1; release; undo; redo", "........|.a......|........", 1, 0, true, false},
  {"UndoWaitsForTheRelease", "press a 1,1; undo", "........|.a......|........", 0, 0, true, true},
  {"TwoStrokesTwoSteps", "press a 1,1; release; press b 1,1; release; undo", "........|.a......|........", 1, 1,
   true, false},
  {"NothingChangedIsNoStep", "press a 1,1; release; press a 1,1; release", "........|.a......|........", 1, 0,
   true, false},
  {"NothingChangedKeepsTheSavedPoint", "press a 2,2; release; save; press a 2,2; release",
   "........|........|..a.....", 1, 0, false, false},
  {"ANewStrokeDropsTheUndone", "press a 1,1; release; undo; press b 2,1; release",
   "........|..b.....|........", 1, 0, true, false},
  {"SavedIsUnmodified", "press a 1,1; release; save", "........|.a......|........", 1, 0, false, false},
  {"UndoLeavesTheSavedPoint", "press a 1,1; release; save; undo", "........|........|........", 0, 1, true, false},
  {"RedoReturnsToIt", "press a 1,1; release; save; undo; redo", "........|.a......|........", 1, 0, false, false},
  {"AnOverwrittenSavedPointIsGone", "press a 1,1; release; save; undo; press b 2,2; release; undo",
   "........|........|........", 0, 1, true, false},
  {"SavingEndsTheStroke", "press a 1,1; save; move a 4,1; release; undo", "........|........|........", 0, 1,
   true, false},
  {"AbandonPutsTheCellsBack", "press a 1,1; move a 3,1; abandon", "........|........|........", 0, 0, false, false},
  {"AReleaseAfterACloseDoesNothing", "press a 1,1; close; move a 5,1; release; undo",
   "........|.a......|........", 0, 0, false, false},
  {"ANewMapDropsTheStroke", "press a 1,1; open; move b 5,1; release; undo", "........|........|........", 0, 0,
   false, false},
  {"ANewMapStartsAFreshHistory", "press a 1,1; release; open; undo", "........|........|........", 0, 0, false,
   false},
};

INSTANTIATE_TEST_SUITE_P(Scripts, EditorScriptTest, testing::ValuesIn(ScriptCases),
                         [](const testing::TestParamInfo<TScriptCase>& info) { return info.param.Name; });

// A cell that showed as the grid was built shows so again after the stroke is taken back.
TEST(MapEditor, UndoPutsBackHowACellShowed)
{
  TEditorFixture f;
  f.Run("press a 1,1 3; release");
  EXPECT_EQ(f.Grid.Look(1, 1), TCellLook::Stamped);
  f.Run("undo");
  EXPECT_EQ(f.Grid.Look(1, 1), TCellLook::Built);
  EXPECT_EQ(f.Grid.Look(0, 2), TCellLook::Built);
  f.Run("redo");
  EXPECT_EQ(f.Grid.Look(0, 2), TCellLook::Stamped);
  // Painting a built cell with its own colour changes how it shows: still a step.
  f.Run("open; press . 4,1; release");
  EXPECT_EQ(f.Editor.Steps().UndoSteps(), 1);
}

// The rectangle reported is what the operation changed, for the windows to repaint.
TEST(MapEditor, ReportsTheChangedRectangle)
{
  TEditorFixture f;
  EXPECT_EQ(f.Editor.BeginStroke({2, 1}, {PaintOf('a'), 3}), (TCellRect{1, 0, 3, 2}));
  EXPECT_EQ(f.Editor.ExtendStroke({6, 1}, {PaintOf('a'), 1}), (TCellRect{2, 1, 6, 1}));
  f.Editor.EndStroke();
  EXPECT_EQ(f.Editor.Undo(), (TCellRect{1, 0, 6, 2}));
  EXPECT_TRUE(f.Editor.Undo().Empty());
  f.Editor.CloseMap();
  EXPECT_TRUE(f.Editor.BeginStroke({2, 1}, {PaintOf('a'), 3}).Empty());
  EXPECT_FALSE(f.Editor.StrokeHeld());
}

// Whoever keeps a copy of the map hears of every change and every save, but not of each move of a
// stroke, which ends in a release it hears of.
TEST(MapEditor, TellsItsListenerOfChangesButNotOfMoves)
{
  TEditorFixture f;
  int heard = 0;
  f.Editor.OnChanged = [&heard] { ++heard; };
  const std::pair<const char*, int> steps[] = {
    {"press a 1,1", 1}, {"move a 3,1", 0}, {"release", 1}, {"undo", 1}, {"redo", 1}, {"save", 1},
    {"press b 2,2", 1}, {"abandon", 1}, {"open", 1}, {"close", 1},
  };
  for (const auto& [step, times] : steps) {
    heard = 0;
    f.Run(step);
    EXPECT_EQ(heard, times) << step;
  }
}

// A map is given up only when it is closed or replaced; nothing done without one marks it modified.
TEST(MapEditor, OnlyAMapShownIsEverModified)
{
  TEditorFixture f;
  f.Run("press a 1,1; release");
  EXPECT_TRUE(f.Doc->Modified);
  f.Run("close; undo; press b 2,2; release");
  EXPECT_FALSE(f.Doc->Modified);
}

TStroke StrokeOf(int cells)
{
  TStroke stroke;
  stroke.Changes.resize(std::size_t(cells), TCellChange{ColorBlack, ColorWhite, 0, 0, 0, 0, TCellLook::Stamped});
  return stroke;
}

std::vector<std::size_t> UndoAll(TEditHistory& history)
{
  std::vector<std::size_t> sizes;
  while (const TStroke* step = history.Undo())
    sizes.push_back(step->Changes.size());
  return sizes;
}

TEST(EditHistory, KeepsWithinItsStepsAndBytesDroppingTheOldest)
{
  TEditHistory bySteps(3);
  for (int i = 1; i <= 5; ++i)
    bySteps.Push(StrokeOf(i));
  EXPECT_EQ(bySteps.UndoSteps(), 3);
  EXPECT_EQ(UndoAll(bySteps), (std::vector<std::size_t>{5, 4, 3}));

  // Room for two strokes of 1000 cells: the third push drops the first.
  const std::size_t budget = 2 * StrokeOf(1000).Bytes() + StrokeOf(1000).Bytes() / 2;
  TEditHistory byBytes(TEditHistory::MaxSteps, budget);
  for (int i = 0; i < 3; ++i)
    byBytes.Push(StrokeOf(1000 + i));
  EXPECT_LE(byBytes.HeldBytes(), budget);
  EXPECT_EQ(UndoAll(byBytes), (std::vector<std::size_t>{1002, 1001}));
  // Redo walks forward again; a new stroke after an undo drops the undone ones and their bytes.
  EXPECT_NE(byBytes.Redo(), nullptr);
  byBytes.Push(StrokeOf(1));
  EXPECT_EQ(byBytes.Redo(), nullptr);
  EXPECT_EQ(byBytes.UndoSteps(), 2);
  EXPECT_LT(byBytes.HeldBytes(), 2 * StrokeOf(1000).Bytes());

  // The newest step stays even when it alone is over the budget.
  TEditHistory tiny(TEditHistory::MaxSteps, 1);
  tiny.Push(StrokeOf(10));
  tiny.Push(StrokeOf(20));
  EXPECT_EQ(UndoAll(tiny), (std::vector<std::size_t>{20}));

  // A whole 256 map stroke fits the real budget 64 times over.
  EXPECT_LE(64 * StrokeOf(TMapDocument::CellCount).Bytes(), TEditHistory::MaxBytes + 64 * 1024);
}

TEST(EditHistory, ASavedPointDroppedAsOldestIsNeverReachedAgain)
{
  TEditHistory history(2);
  EXPECT_TRUE(history.AtSaved());
  history.Push(StrokeOf(1));
  history.Push(StrokeOf(2));
  history.Push(StrokeOf(3));
  UndoAll(history);
  EXPECT_FALSE(history.AtSaved());
  history.Clear(false);
  EXPECT_FALSE(history.AtSaved());
  history.MarkSaved();
  EXPECT_TRUE(history.AtSaved());
}

} // namespace
