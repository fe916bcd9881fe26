#pragma once
// A block of cells on the system clipboard, in the map file's own encoding: an 8-bit RGBA PNG of
// 1..256 pixels a side, colours as the cells hold them, alpha = 255 - level.

#include "CellBlock.h"
#include "FileErrors.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int MaxBlockSide = MaxMapSize;

extern const char* const NotABlockMessage;

// A refused block: the message is Pattern with %1, %2 filled by Parts in turn, so that the windows
// can say it in the user's language.
class EBlockRefused : public EInOutError {
public:
  EBlockRefused(const char* pattern, std::vector<std::string> parts);
  const char* Pattern;
  std::vector<std::string> Parts;
};

std::string EncodeBlockPng(const TCellBlock& block);
// The block a PNG holds; anything else (not a PNG, damaged, not RGBA of 8 bits, a side outside
// 1..256) throws EBlockRefused with NotABlockMessage and the reason.
TCellBlock DecodeBlockPng(std::string_view png);
