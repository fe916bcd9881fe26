#pragma once
// What receives the decoded rows: the decoder checks and unfilters every row, and the sink decides
// what to keep of it.

#include "PngAdam7.h"
#include "PngHeader.h"
#include "PngSamples.h"

#include <cstdint>
#include <limits>

class TPngRowSink {
public:
  virtual ~TPngRowSink() = default;
  // Once, before the first row: the header and the colours (palette, gamma) the rows refer to.
  virtual void Start(const TPngHeader& header, const TPngColorMap& colors) = 0;
  // Row `row` of `pass`, unfiltered, in the file's sample layout (see ExpandRowToRgba).
  virtual void Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw) = 0;
  // Asked after Start: how many bytes of image data to inflate and check at most. A sink that keeps
  // nothing may settle for less, so that a small file claiming a huge image is refused quickly;
  // beyond the budget only the chunks are checked, and whether the rest could still hold the rows.
  virtual std::uint64_t CheckBudget() const { return std::numeric_limits<std::uint64_t>::max(); }
};
