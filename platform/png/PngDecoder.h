#pragma once
// The decoder: reads the chunks in file order up to IEND and stops at the first fault.

#include "PngHeader.h"
#include "PngRowSink.h"
#include "PngSource.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPngInfo {
  TPngHeader Header;
  bool HasHeader = false;
  // Chunk types in file order, up to MaxListedChunks of them.
  std::vector<std::uint32_t> ChunkTypes;
  bool HasGamma = false;
  std::uint32_t Gamma = 0;
};

constexpr std::size_t MaxListedChunks = 4096;

// Hands every row to `sink` and returns what the header and chunks said; throws EPngError.
TPngInfo DecodePng(TPngSource& source, TPngRowSink& sink);

// The same, filling `info` as the chunks are read, so that a caller still sees what came before a
// fault.
void DecodePngInto(TPngSource& source, TPngRowSink& sink, TPngInfo& info);

// The chunk type as its four letters.
std::string PngChunkName(std::uint32_t type);
