#pragma once
// What receives the decoded rows: the decoder checks and unfilters every row, and the sink decides
// what to keep of it.

#include "PngAdam7.h"
#include "PngHeader.h"
#include "PngSamples.h"

#include <cstdint>

class TPngRowSink {
public:
  virtual ~TPngRowSink() = default;
  // Once, before the first row: the header and the colours (palette, gamma) the rows refer to.
  virtual void Start(const TPngHeader& header, const TPngColorMap& colors) = 0;
  // Row `row` of `pass`, unfiltered, in the file's sample layout (see ExpandRowToRgba).
  virtual void Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw) = 0;
};
