// The fill on small maps drawn as text, each letter a colour and level; and as a step of the
// editing core's history.

#include "FakeViews.h"
#include "MapEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// '.' and 'a' the regions, 'A' the colour of 'a' at another level, '#' a wall, 'f' the fill.
TPaint PaintOf(char c)
{
  switch (c) {
  case 'a': return {RGBColor(0, 200, 0), 10};
  case 'A': return {RGBColor(0, 200, 0), 11};
  case '#': return {RGBColor(150, 0, 0), 40};
  case 'f': return {RGBColor(0, 0, 120), 7};
  default: return {RGBColor(0, 0, 200), 5};
  }
}

// A map whose side is the rows' count; the whole store beyond it holds '.' too, so a fill that
// left the square would show.
struct TTextMap {
  explicit TTextMap(const std::vector<std::string>& rows)
  {
    Doc->MapSize = int(rows.size());
    for (int y = 0; y < MaxMapSize; ++y)
      for (int x = 0; x < MaxMapSize; ++x) {
        const char c = y < Doc->MapSize && x < Doc->MapSize ? rows[std::size_t(y)][std::size_t(x)] : '.';
        Doc->SetCellColor(x, y, PaintOf(c).Color);
        Doc->SetHeight(x, y, PaintOf(c).Level);
      }
    Grid.Build();
    Editor.OpenMap(Grid);
  }
  std::vector<std::string> Rows() const
  {
    std::vector<std::string> rows;
    for (int y = 0; y < Doc->MapSize; ++y) {
      std::string row;
      for (int x = 0; x < Doc->MapSize; ++x) {
        char letter = '?';
        for (char c : {'.', 'a', 'A', '#', 'f'})
          if (Doc->GetCellColor(x, y) == PaintOf(c).Color && Doc->GetHeight(x, y) == PaintOf(c).Level)
            letter = c;
        row += Grid.Color(x, y) == Doc->GetCellColor(x, y) ? letter : '!';
      }
      rows.push_back(row);
    }
    return rows;
  }
  bool OutsideUntouched() const
  {
    for (int y = 0; y < MaxMapSize; ++y)
      for (int x = 0; x < MaxMapSize; ++x)
        if (!Doc->InMap(x, y) && (Doc->GetCellColor(x, y) != PaintOf('.').Color || Doc->GetHeight(x, y) != 5))
          return false;
    return Grid.WritesOutside() == 0;
  }
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TFakeGrid Grid{*Doc};
  TMapEditor Editor{*Doc};
};

struct TFillCase {
  const char* Name;
  std::vector<std::string> Before;
  TCell At;
  std::vector<std::string> After;
};

TEST(RegionFill, FillsTheFourConnectedCellsOfTheSameColourAndLevel)
{
  const TFillCase cases[] = {
    {"inside a ring", {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}, {2, 2},
     {"......", ".####.", ".#ff#.", ".#ff#.", ".####.", "......"}},
    {"around a ring, to the map's edges", {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}, {0, 0},
     {"ffffff", "f####f", "f#..#f", "f#..#f", "f####f", "ffffff"}},
    {"a diagonal gap is no way through", {"...#", "..#.", ".#..", "#..."}, {0, 0},
     {"fff#", "ff#.", "f#..", "#..."}},
    {"the same colour at another level is a border", {"aaAa", "aaAa", "AAAa", "aaaa"}, {0, 0},
     {"ffAa", "ffAa", "AAAa", "aaaa"}},
    {"a region of one cell", {"###", "#a#", "###"}, {1, 1}, {"###", "#f#", "###"}},
    {"the whole map", {"....", "....", "....", "...."}, {3, 1}, {"ffff", "ffff", "ffff", "ffff"}},
    {"a winding region", {"a.....", "a.###.", "a.#a#.", "a.#a..", "aa#aaa", "###..."}, {3, 2},
     {"a.....", "a.###.", "a.#f#.", "a.#f..", "aa#fff", "###..."}},
    {"outside the map, nothing", {"..", ".."}, {2, 0}, {"..", ".."}},
  };
  for (const TFillCase& c : cases) {
    TTextMap map(c.Before);
    map.Editor.Fill(c.At, PaintOf('f'));
    EXPECT_EQ(map.Rows(), c.After) << c.Name;
    EXPECT_TRUE(map.OutsideUntouched()) << c.Name;
  }
}

TEST(RegionFill, IsOneStepOfTheHistory)
{
  const std::vector<std::string> before{"..#.", "..#.", "###.", "...."};
  TTextMap map(before);
  map.Editor.BeginStroke({3, 0}, {PaintOf('a'), 1});
  EXPECT_EQ(map.Editor.Fill({0, 0}, PaintOf('f')), (TCellRect{0, 0, 1, 1}));
  // The fill ended the stroke before it and holds none itself.
  EXPECT_FALSE(map.Editor.StrokeHeld());
  EXPECT_TRUE(map.Editor.ExtendStroke({3, 3}, {PaintOf('a'), 1}).Empty());
  EXPECT_EQ(map.Rows(), (std::vector<std::string>{"ff#a", "ff#.", "###.", "...."}));
  EXPECT_EQ(map.Editor.Steps().UndoSteps(), 2);
  EXPECT_TRUE(map.Doc->Modified);
  map.Editor.Undo();
  EXPECT_EQ(map.Rows(), (std::vector<std::string>{"..#a", "..#.", "###.", "...."}));
  map.Editor.Redo();
  EXPECT_EQ(map.Rows(), (std::vector<std::string>{"ff#a", "ff#.", "###.", "...."}));
  // A fill with the region's own colour and level changes nothing and is no step.
  map.Editor.MarkSaved();
  EXPECT_TRUE(map.Editor.Fill({3, 3}, PaintOf('.')).Empty());
  EXPECT_EQ(map.Editor.Steps().UndoSteps(), 2);
  EXPECT_FALSE(map.Doc->Modified);
}

} // namespace
