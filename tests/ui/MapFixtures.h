#pragma once
// Map files written for the tests with Qt's own PNG writer: colour in RGB, 255 - level in alpha.

#include "Color.h"

#include <QString>

#include <functional>

struct TCellFixture {
  TColor Color;
  int Level;
};

// Writes a width x height map; cell(x, y) gives each cell.
void WriteMapPng(const QString& path, int width, int height, const std::function<TCellFixture(int, int)>& cell);
