#pragma once
// A figure for a block's cells, the same in every build: a test pins it where the cells must
// change only when they are meant to.

#include "CellBlock.h"

#include <cstdint>

// FNV-1a over the levels and colours.
inline std::uint64_t Digest(const TCellBlock& block)
{
  std::uint64_t h = 0xCBF29CE484222325ull;
  const auto add = [&h](std::uint32_t v) {
    h ^= v;
    h *= 0x100000001B3ull;
  };
  for (std::size_t i = 0; i < block.Levels.size(); ++i) {
    add(block.Levels[i]);
    add(block.Colors[i]);
  }
  return h;
}
