/*
 * Steps the mirror setting round and lists, for a setting, the turns of its images and the images
 * of one cell. MirrorImages applies each turn from MirrorTurns in order, so the unturned cell
 * always comes first.
 */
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

TMirrorTurns MirrorTurns(TMirror mirror)
{
  TMirrorTurns turns;
  // Each call takes the next slot; Both adds all four turns, which fill the arrays.
  const auto add = [&](bool columns, bool rows) { turns.Turns[std::size_t(turns.Count++)] = {columns, rows}; };
  add(false, false);
  if (mirror == TMirror::LeftRight || mirror == TMirror::Both)
    add(true, false);
  if (mirror == TMirror::TopBottom || mirror == TMirror::Both)
    add(false, true);
  if (mirror == TMirror::Both)
    add(true, true);
  return turns;
}

TMirrorImages MirrorImages(TCell cell, TMirror mirror, int mapSize)
{
  TMirrorImages images;
  for (const TMirrorTurn turn : MirrorTurns(mirror))
    images.Cells[std::size_t(images.Count++)] = turn(cell, mapSize);
  return images;
}
