#pragma once
// Adler-32, the check value at the end of a zlib stream, computed several bytes at a time: zlib's
// own byte loop costs a quarter of a map load.

#include <cstddef>
#include <cstdint>

constexpr std::uint32_t Adler32Initial = 1;

std::uint32_t UpdateAdler32(std::uint32_t adler, const std::uint8_t* data, std::size_t length);
