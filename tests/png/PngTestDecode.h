#pragma once
// Our decoder run the way the tests compare it: every image kept whole, faults as messages.

#include "PngImage.h"

#include <optional>
#include <string>
#include <string_view>

struct TDecodeResult {
  std::optional<TPngImage> Image;
  std::string Error;
};

TDecodeResult DecodeAll(std::string_view file);
