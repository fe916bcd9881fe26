#pragma once
// A block of cells on the system clipboard, in the map file's own encoding: an 8-bit RGBA PNG of
// 1..256 pixels a side, colours as the cells hold them, alpha = 255 - level.

#include "CellBlock.h"

#include <string>
#include <string_view>

constexpr int MaxBlockSide = MaxMapSize;

extern const char* const NotABlockMessage;

std::string EncodeBlockPng(const TCellBlock& block);
// The block a PNG holds; anything else (not a PNG, damaged, not RGBA of 8 bits, a side outside
// 1..256) throws EInOutError with NotABlockMessage and the reason.
TCellBlock DecodeBlockPng(std::string_view png);
