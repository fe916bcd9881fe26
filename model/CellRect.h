#pragma once
// An inclusive rectangle of cells that grows with each cell added: what an edit changed, so the
// pictures repaint only that.

#include <algorithm>
#include <climits>

struct TCellRect {
  int Left = INT_MAX;
  int Top = INT_MAX;
  int Right = INT_MIN;
  int Bottom = INT_MIN;

  bool Empty() const { return Right < Left || Bottom < Top; }
  int Width() const { return Empty() ? 0 : Right - Left + 1; }
  int Height() const { return Empty() ? 0 : Bottom - Top + 1; }
  void AddRun(int row, int firstColumn, int lastColumn)
  {
    Left = std::min(Left, firstColumn);
    Right = std::max(Right, lastColumn);
    Top = std::min(Top, row);
    Bottom = std::max(Bottom, row);
  }
  void Add(int x, int y) { AddRun(y, x, x); }
  void Add(const TCellRect& other)
  {
    if (other.Empty())
      return;
    AddRun(other.Top, other.Left, other.Right);
    AddRun(other.Bottom, other.Left, other.Right);
  }
  bool operator==(const TCellRect&) const = default;
};
