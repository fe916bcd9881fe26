#pragma once
// What the pencil does to the cells under its square: paint them (the specified pencil), or shape
// their levels while keeping their types.

enum class TPencilMode {
  // The current colour and level.
  Pencil,
  // Each cell the rounded mean level of the cells of its type in its 3 x 3 neighbourhood.
  Smooth,
  // One step higher (land, mountains: level + 1; water: level - 1) or the other way.
  Raise,
  Lower,
  // The current level.
  Level,
  // Droplets of water wear the cells under the square, as a stamp the map editor is given does.
  Erode,
  // Not a pencil: the left button selects a rectangle of cells.
  Select,
};
