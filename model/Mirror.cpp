#include "Mirror.h"

TMirror NextMirror(TMirror mirror)
{
  switch (mirror) {
  case TMirror::Off: return TMirror::LeftRight;
  case TMirror::LeftRight: return TMirror::TopBottom;
  case TMirror::TopBottom: return TMirror::Both;
  case TMirror::Both: return TMirror::Off;
  }
  return TMirror::Off;
}

TMirrorImages MirrorImages(TCell cell, TMirror mirror, int mapSize)
{
  const int mx = mapSize - 1 - cell.X;
  const int my = mapSize - 1 - cell.Y;
  TMirrorImages images;
  const auto add = [&](int x, int y) { images.Cells[std::size_t(images.Count++)] = TCell{x, y}; };
  add(cell.X, cell.Y);
  if (mirror == TMirror::LeftRight || mirror == TMirror::Both)
    add(mx, cell.Y);
  if (mirror == TMirror::TopBottom || mirror == TMirror::Both)
    add(cell.X, my);
  if (mirror == TMirror::Both)
    add(mx, my);
  return images;
}
