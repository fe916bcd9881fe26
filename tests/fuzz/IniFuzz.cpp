// Fuzz target over the profile-file text: whatever the bytes, a written key reads back with its
// value, and every line the write did not touch stands byte for byte as it was.

#include "IniText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TWrite {
  const char* Section;
  const char* Key;
  const char* Value;
};

constexpr TWrite Writes[] = {
  {"Optins", "pointSz", "-12"},
  {"OPTINS", "POINTSZ", "0x15"},
  {"A", "x", ""},
};

constexpr std::string_view Utf16LeMark = "\xFF\xFE";

bool IsLineEnd(std::uint32_t unit)
{
  return unit == '\r' || unit == '\n';
}

struct TLine {
  std::string_view Bytes;   // with its line end
  std::size_t EndBytes = 0; // how many of them are the line end

  std::string_view End() const { return Bytes.substr(Bytes.size() - EndBytes); }
  bool operator==(const TLine& other) const { return Bytes == other.Bytes; }
};

// The file's lines cut on CR, LF and CR LF in the file's code units; the odd last byte of a
// UTF-16 file is a piece of its own.
std::vector<TLine> Lines(std::string_view bytes)
{
  const std::size_t width = bytes.starts_with(Utf16LeMark) ? 2 : 1;
  const auto unit = [&](std::size_t at) {
    return width == 1 ? std::uint32_t(std::uint8_t(bytes[at]))
                      : std::uint32_t(std::uint8_t(bytes[at])) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 8);
  };
  const std::size_t whole = bytes.size() - bytes.size() % width;
  std::vector<TLine> lines;
  std::size_t begin = 0;
  for (std::size_t at = 0; at < whole;) {
    const std::size_t endStart = at;
    const std::uint32_t u = unit(at);
    at += width;
    if (!IsLineEnd(u))
      continue;
    if (u == '\r' && at < whole && unit(at) == '\n')
      at += width;
    lines.push_back({bytes.substr(begin, at - begin), at - endStart});
    begin = at;
  }
  if (begin < whole)
    lines.push_back({bytes.substr(begin, whole - begin), 0});
  if (whole < bytes.size())
    lines.push_back({bytes.substr(whole), 0});
  return lines;
}

// Old and new lines agree but for one old line at most, which either kept its line end (the key
// changed in place) or kept all its bytes (a last line that gained a line end), and three new ones.
void CheckUntouchedLines(std::string_view before, std::string_view after)
{
  const auto oldLines = Lines(before);
  const auto newLines = Lines(after);
  std::size_t head = 0;
  while (head < oldLines.size() && head < newLines.size() && oldLines[head] == newLines[head])
    ++head;
  std::size_t tail = 0;
  while (tail < oldLines.size() - head && tail < newLines.size() - head &&
         oldLines[oldLines.size() - 1 - tail] == newLines[newLines.size() - 1 - tail])
    ++tail;
  const std::size_t oldMiddle = oldLines.size() - head - tail;
  const std::size_t newMiddle = newLines.size() - head - tail;
  if (oldMiddle > 1 || newMiddle > 3 || newMiddle < oldMiddle)
    std::abort();
  if (oldMiddle == 1) {
    const TLine& was = oldLines[head];
    const TLine& now = newLines[head];
    const bool changedInPlace = was.End() == now.End();
    const bool gainedLineEnd = was.EndBytes == 0 && now.Bytes.starts_with(was.Bytes);
    if (!changedInPlace && !gainedLineEnd)
      std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string before(reinterpret_cast<const char*>(data), size);
  for (const TWrite& write : Writes) {
    TIniText text(before);
    text.SetValue(write.Section, write.Key, write.Value);
    const std::string after = text.Bytes();
    if (TIniText(after).Value(write.Section, write.Key) != std::string(write.Value))
      std::abort();
    CheckUntouchedLines(before, after);
  }
  return 0;
}
