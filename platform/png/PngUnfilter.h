#pragma once
// Undoes the five row filters in place.

#include <cstddef>
#include <cstdint>

enum class TPngFilter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };
constexpr std::uint8_t PngFilterCount = 5;

// `prev` is the previous unfiltered row of the same pass, or null for a pass's first row (read as
// zeros). `stride` is the filters' look-back in bytes. Returns false for an unknown filter type.
bool UnfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prev, std::size_t length,
                 int stride);
