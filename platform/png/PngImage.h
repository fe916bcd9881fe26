#pragma once
// A decoded image held whole as 8-bit RGBA, and the sink that fills it only for the sizes its
// caller is prepared to hold; any other image is still checked row by row but not kept.

#include "PngDecoder.h"
#include "PngRowSink.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

struct TPngImage {
  TPngInfo Info;
  // Width * Height pixels of R, G, B, A, the top row first; empty when the image was not kept.
  std::vector<std::uint8_t> Rgba;
  bool Kept() const { return !Rgba.empty(); }
};

using TPngKeepRule = std::function<bool(const TPngHeader&)>;

class TPngImageSink : public TPngRowSink {
public:
  TPngImageSink(std::vector<std::uint8_t>& rgba, TPngKeepRule keep, std::uint64_t unkeptBudget)
    : Rgba(rgba), Keep(std::move(keep)), UnkeptBudget(unkeptBudget) {}
  void Start(const TPngHeader& header, const TPngColorMap& colors) override;
  void Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw) override;
  std::uint64_t CheckBudget() const override;

private:
  std::vector<std::uint8_t>& Rgba;
  TPngKeepRule Keep;
  std::uint64_t UnkeptBudget;
  const TPngHeader* Header = nullptr;
  const TPngColorMap* Colors = nullptr;
  bool Keeping = false;
  std::vector<std::uint8_t> PassRow;
};

constexpr std::uint64_t PngUnlimited = std::numeric_limits<std::uint64_t>::max();

// Decodes the whole datastream; keeps the pixels when keep(header) says so, and checks at most
// `unkeptBudget` bytes of image data of an image it does not keep. Throws EPngError.
TPngImage DecodePngImage(TPngSource& source, const TPngKeepRule& keep, std::uint64_t unkeptBudget = PngUnlimited);
