#pragma once
// The PAM images the map tool reads and writes: P7, DEPTH 4, MAXVAL 255, TUPLTYPE RGB_ALPHA.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TPamImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<std::uint8_t> Rgba;
};

std::string PamHeader(std::uint32_t width, std::uint32_t height);

// Throws std::runtime_error with a message for the user when the bytes are not an RGB_ALPHA PAM of
// 8-bit samples.
TPamImage ParsePam(std::string_view bytes);
