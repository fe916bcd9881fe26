// The sculpt modes on small maps written as cells of a type letter and a level ("l100" land,
// "w30" water, "m0" mountains, "n7" empty with its level, "e" erased): one stamp, a drag, undo
// and redo, and raise then lower giving the levels back.

#include "FakeViews.h"
#include "MapEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr TColor Sentinel = RGBColor(1, 2, 3);

TSurfaceType TypeOfLetter(char c)
{
  switch (c) {
  case 'w': return stWt;
  case 'l': return stLd;
  case 'm': return stMn;
  default: return stNt;
  }
}

struct TSculptMap {
  // Rows of cells separated by '|'; the map's side is the count of rows.
  explicit TSculptMap(const std::string& text)
  {
    std::vector<std::vector<std::string>> rows{{}};
    std::stringstream words(text);
    std::string word;
    while (words >> word) {
      if (word == "|")
        rows.emplace_back();
      else
        rows.back().push_back(word);
    }
    Doc->MapSize = int(rows.size());
    Doc->ColorRaster.fill(Sentinel);
    for (int y = 0; y < Doc->MapSize; ++y)
      for (int x = 0; x < Doc->MapSize; ++x) {
        const std::string& cell = rows[std::size_t(y)].at(std::size_t(x));
        const int level = cell.size() > 1 ? std::stoi(cell.substr(1)) : 0;
        Doc->SetCellColor(x, y, cell[0] == 'e' ? EraserColor : ColorForLevel(TypeOfLetter(cell[0]), level));
        Doc->SetHeight(x, y, level);
      }
    Grid.Build();
    Editor.OpenMap(Grid);
  }
  std::string Text() const
  {
    std::string out;
    for (int y = 0; y < Doc->MapSize; ++y) {
      if (y)
        out += " |";
      for (int x = 0; x < Doc->MapSize; ++x) {
        const TColor c = Doc->GetCellColor(x, y);
        const int level = Doc->GetHeight(x, y);
        if (c == EraserColor) {
          out += level ? " e?" : " e";
          continue;
        }
        const TSurfaceType type = SurfaceTypeOfColor(c);
        const char letter = "nwlm"[int(type)];
        // A cell whose colour does not follow its type and level shows as '?'.
        out += ' ';
        out += c == ColorForLevel(type, level) ? letter : '?';
        out += std::to_string(level);
      }
    }
    return out.substr(1);
  }
  void Stamp(TCell at, TPencilMode mode, int pointSize, int level = 0)
  {
    Editor.BeginStroke(at, Brush(mode, pointSize, level));
    Editor.EndStroke();
  }
  static TBrush Brush(TPencilMode mode, int pointSize, int level = 0)
  {
    return TBrush{TPaint{ColorBlack, level}, pointSize, mode};
  }
  std::unique_ptr<TMapDocument> Doc = std::make_unique<TMapDocument>();
  TFakeGrid Grid{*Doc};
  TMapEditor Editor{*Doc};
};

struct TStampCase {
  const char* Name;
  const char* Before;
  TCell At;
  TPencilMode Mode;
  int PointSize;
  const char* After;
};

TEST(Sculpt, OneStampOfEachMode)
{
  using enum TPencilMode;
  const TStampCase cases[] = {
    {"smooth a step", "l0 l0 l100 l100 | l0 l0 l100 l100 | l0 l0 l100 l100 | l0 l0 l100 l100", {1, 1}, Smooth, 3,
     "l0 l33 l67 l100 | l0 l33 l67 l100 | l0 l33 l67 l100 | l0 l0 l100 l100"},
    {"smooth keeps to each type", "w10 w50 l100 l200 | w10 w50 l100 l200 | w10 w50 l100 l200 | w10 w50 l100 l200",
     {1, 1}, Smooth, 3, "w30 w30 l150 l200 | w30 w30 l150 l200 | w30 w30 l150 l200 | w10 w50 l100 l200"},
    {"smooth halves go up", "l0 l1 | l0 l1", {0, 0}, Smooth, 1, "l1 l1 | l0 l1"},
    {"smooth below a half goes down", "l0 l0 l0 | l0 l0 l0 | l1 l1 l1", {0, 0}, Smooth, 1,
     "l0 l0 l0 | l0 l0 l0 | l1 l1 l1"},
    {"smooth leaves empty and erased cells", "n7 e l100 | n200 l0 l100 | l0 l0 l100", {1, 1}, Smooth, 3,
     "n7 e l67 | n200 l50 l60 | l0 l40 l50"},
    {"raise, at the top and on water", "l254 l255 w0 | w1 m0 m255 | e n9 l0", {1, 1}, Raise, 3,
     "l255 l255 w0 | w0 m1 m255 | e n9 l1"},
    {"lower, at the bottom and on water", "l0 l1 w254 | w255 m255 m0 | e n9 l0", {1, 1}, Lower, 3,
     "l0 l0 w255 | w255 m254 m0 | e n9 l0"},
    {"level takes the current level", "l0 w255 m10 | n3 e l77 | l1 l1 l1", {1, 1}, Level, 3,
     "l77 w77 m77 | n3 e l77 | l77 l77 l77"},
    {"the map's edge", "l10 l10 l10 | l10 l10 l10 | l10 l10 l10", {0, 0}, Raise, 21,
     "l11 l11 l11 | l11 l11 l11 | l11 l11 l11"},
    {"a stamp beside the map", "l10 l10 | l10 l10", {-2, 0}, Raise, 3, "l10 l10 | l10 l10"},
    {"a stamp reaching in from beside it", "l10 l10 | l10 l10", {-1, 0}, Raise, 3, "l11 l10 | l11 l10"},
  };
  for (const TStampCase& c : cases) {
    TSculptMap map(c.Before);
    map.Stamp(c.At, c.Mode, c.PointSize, 77);
    EXPECT_EQ(map.Text(), c.After) << c.Name;
    EXPECT_EQ(map.Grid.WritesOutside(), 0) << c.Name;
    for (int x = map.Doc->MapSize; x < MaxMapSize; ++x)
      ASSERT_EQ(map.Doc->GetCellColor(x, 0), Sentinel) << c.Name;
  }
}

// A drag adds up one stamp per cell of its line, the cell stamped last not again: the same as
// single stamps on those cells, one after the other.
TEST(Sculpt, ADragIsTheStampsAlongItsLine)
{
  const char* map6 = "l10 l20 l30 l40 l50 l60 | w10 w20 w30 w40 w50 w60 | l100 l0 l100 l0 l100 l0 |"
                     " m5 m6 m7 m8 m9 m10 | l200 l210 l220 e n4 l250 | w0 w100 w200 w0 w100 w200";
  const std::vector<TCell> path{{0, 0}, {5, 2}, {5, 2}, {1, 5}, {-4, 9}, {3, 1}};
  for (TPencilMode mode : {TPencilMode::Smooth, TPencilMode::Raise, TPencilMode::Lower, TPencilMode::Level}) {
    for (int size : {1, 3}) {
      TSculptMap drag(map6);
      TSculptMap stamps(map6);
      const TBrush brush = TSculptMap::Brush(mode, size, 150);
      drag.Editor.BeginStroke(path.front(), brush);
      stamps.Stamp(path.front(), mode, size, 150);
      for (std::size_t i = 1; i < path.size(); ++i) {
        drag.Editor.ExtendStroke(path[i], brush);
        for (const TCell cell : StampsAlong(path[i - 1], path[i], size, 6))
          stamps.Stamp(cell, mode, size, 150);
      }
      drag.Editor.EndStroke();
      EXPECT_EQ(drag.Text(), stamps.Text()) << int(mode) << " size " << size;
      EXPECT_EQ(drag.Editor.Steps().UndoSteps(), 1);
    }
  }
  // A move within the cell stamped last adds nothing.
  TSculptMap still("l10 l10 | l10 l10");
  still.Editor.BeginStroke({0, 0}, TSculptMap::Brush(TPencilMode::Raise, 1));
  still.Editor.ExtendStroke({0, 0}, TSculptMap::Brush(TPencilMode::Raise, 1));
  still.Editor.ExtendStroke({1, 0}, TSculptMap::Brush(TPencilMode::Raise, 1));
  still.Editor.EndStroke();
  EXPECT_EQ(still.Text(), "l11 l11 | l10 l10");
}

TEST(Sculpt, UndoAndRedoOfASculptStroke)
{
  const char* before = "l0 l0 l100 l100 | l0 l0 l100 l100 | m0 m0 w100 w100 | e e n5 n5";
  TSculptMap map(before);
  map.Editor.BeginStroke({0, 0}, TSculptMap::Brush(TPencilMode::Smooth, 3));
  map.Editor.ExtendStroke({3, 3}, TSculptMap::Brush(TPencilMode::Smooth, 3));
  map.Editor.EndStroke();
  const std::string after = map.Text();
  ASSERT_NE(after, TSculptMap(before).Text());
  EXPECT_TRUE(map.Doc->Modified);
  map.Editor.Undo();
  EXPECT_EQ(map.Text(), TSculptMap(before).Text());
  EXPECT_FALSE(map.Doc->Modified);
  map.Editor.Redo();
  EXPECT_EQ(map.Text(), after);
}

// Raise then lower along the same random drags gives every level back where no bound was met;
// types, empty and erased cells never change.
TEST(Sculpt, RaiseThenLowerGivesTheLevelsBack)
{
  std::mt19937 random(7);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int round = 0; round < 20; ++round) {
    std::string text;
    for (int y = 0; y < 16; ++y) {
      text += y ? " |" : "";
      for (int x = 0; x < 16; ++x) {
        const char letter = "nwlme"[pick(5)];
        text += ' ';
        text += letter;
        // Away from the bounds by more than a drag can cover a cell.
        text += letter == 'e' ? "" : std::to_string(60 + pick(136));
      }
    }
    TSculptMap map(text);
    std::vector<TCell> path;
    for (int i = 0; i < 4; ++i)
      path.push_back(TCell{pick(20) - 2, pick(20) - 2});
    const int size = std::vector<int>{1, 3, 5}[std::size_t(pick(3))];
    for (TPencilMode mode : {TPencilMode::Raise, TPencilMode::Lower}) {
      map.Editor.BeginStroke(path.front(), TSculptMap::Brush(mode, size));
      for (std::size_t i = 1; i < path.size(); ++i)
        map.Editor.ExtendStroke(path[i], TSculptMap::Brush(mode, size));
      map.Editor.EndStroke();
    }
    EXPECT_EQ(map.Text(), TSculptMap(text).Text()) << "round " << round;
  }
}

// A map symmetric across the mirror's axes stays so under every mode, even where a square
// overlaps its own images: each image of a stamp reads the map as it was before the stamp.
TEST(Sculpt, MirroredStampsKeepASymmetricMapSymmetric)
{
  std::mt19937 random(11);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Cells of every kind, the same at each image of a cell under the mirror.
  const auto symmetricMap = [&](int side, TMirror mirror) {
    std::vector<std::string> cells(std::size_t(side * side));
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const char letter = "nwlmel"[pick(6)];
        std::string cell(1, letter);
        if (letter != 'e')
          cell += std::to_string(pick(256));
        for (const TCell image : MirrorImages({x, y}, mirror, side))
          cells[std::size_t(image.Y * side + image.X)] = cell;
      }
    std::string text;
    for (int i = 0; i < side * side; ++i)
      text += (i == 0 ? "" : i % side ? " " : " | ") + cells[std::size_t(i)];
    return text;
  };
  const auto expectSymmetric = [](const TSculptMap& map, TMirror mirror, const std::string& what) {
    const int n = map.Doc->MapSize;
    int broken = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        for (const TCell image : MirrorImages({x, y}, mirror, n))
          if (map.Doc->GetHeight(x, y) != map.Doc->GetHeight(image.X, image.Y) ||
              map.Doc->GetCellColor(x, y) != map.Doc->GetCellColor(image.X, image.Y))
            ++broken;
    EXPECT_EQ(broken, 0) << what;
  };
  using enum TPencilMode;
  for (TPencilMode mode : {Pencil, Smooth, Raise, Lower, Level})
    for (TMirror mirror : {TMirror::LeftRight, TMirror::TopBottom, TMirror::Both})
      for (int side : {64, 15}) {
        const std::string what = "mode " + std::to_string(int(mode)) + " mirror " + std::to_string(int(mirror)) +
                                 " side " + std::to_string(side);
        TSculptMap map(symmetricMap(side, mirror));
        const int middle = (side - 1) / 2;
        TBrush brush{TPaint{ColorForLevel(stMn, 90), 90}, 3, mode, mirror};
        // A click by the middle, its square over its images.
        map.Editor.BeginStroke({middle, middle}, brush);
        map.Editor.EndStroke();
        expectSymmetric(map, mirror, what + " click");
        // Drags of every size across and along the axes, and reaching in from beside the map.
        for (int drag = 0; drag < 6; ++drag) {
          brush.PointSize = 1 + 2 * pick(5);
          map.Editor.BeginStroke({pick(side + 4) - 2, pick(side + 4) - 2}, brush);
          for (int move = 0; move < 3; ++move)
            map.Editor.ExtendStroke({pick(side + 4) - 2, pick(side + 4) - 2}, brush);
          map.Editor.EndStroke();
          expectSymmetric(map, mirror, what + " drag " + std::to_string(drag));
        }
      }
}

// The smoothing of a click at the middle of a four-fold symmetric map with the mirror on both
// axes gives the four images one level.
TEST(Sculpt, AMirroredSmoothAtTheMiddleGivesItsImagesOneLevel)
{
  std::string text;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int dx = std::min(x, 63 - x);
      const int dy = std::min(y, 63 - y);
      text += (x == 0 ? (y == 0 ? "" : " | ") : " ") + std::string("l") + std::to_string((dx * dx * 7 + dy * 3) % 256);
    }
  TSculptMap map(text);
  map.Editor.BeginStroke({31, 31}, TBrush{TPaint{ColorBlack, 0}, 3, TPencilMode::Smooth, TMirror::Both});
  map.Editor.EndStroke();
  const int level = map.Doc->GetHeight(30, 30);
  EXPECT_NE(level, TSculptMap(text).Doc->GetHeight(30, 30));
  for (const TCell cell : {TCell{33, 30}, TCell{30, 33}, TCell{33, 33}})
    EXPECT_EQ(map.Doc->GetHeight(cell.X, cell.Y), level) << cell.X << "," << cell.Y;
}

} // namespace
