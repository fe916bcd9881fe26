/*
 * Writes and reads the text record kept beside a recovery map: a header line, then a side line and
 * a name line, each ending in a newline. FormatRecoveryRecord writes them in that order and
 * escapes the name. ParseRecoveryRecord takes the two keyed lines in either order but each exactly
 * once, undoes the escaping, and rejects anything else with its reason in fault.
 */
#include "RecoveryRecord.h"

#include "MapFile.h"

#include <charconv>

namespace {

constexpr std::string_view Header = "Veltrana recovery record 1";
constexpr std::string_view SideKey = "side";
constexpr std::string_view NameKey = "name";
constexpr char Escape = '\\';
constexpr char NewlineEscape = 'n';

// A name may hold any byte but NUL; a line break and the escape itself are escaped.
std::string EscapeName(std::string_view name)
{
  std::string out;
  for (const char c : name) {
    // A name can never break the one-line-per-key layout, as a line break in it is written as a
    // backslash and an n.
    if (c == Escape)
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::optional<std::string> UnescapeName(std::string_view text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // EscapeName never writes a NUL, so one marks text this program did not write.
    if (c == '\0')
      return std::nullopt;
    if (c != Escape) {
      out += c;
      continue;
    }
    // A lone backslash at the end has nothing to escape.
    if (++i == text.size())
      return std::nullopt;
    if (text[i] == Escape)
      out += Escape;
    else if (text[i] == NewlineEscape)
      out += '\n';
    else
      return std::nullopt;
  }
  return out;
}

std::optional<int> ParseSide(std::string_view text)
{
  int side = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  // The whole text must be the number: "128x" stops at the x and fails, and so does any side
  // MapSizeIndexForSide does not know.
  if (error != std::errc() || end != text.data() + text.size() || MapSizeIndexForSide(side) < 0)
    return std::nullopt;
  return side;
}

} // namespace

std::string FormatRecoveryRecord(const TRecoveryRecord& record)
{
  return std::string(Header) + "\n" + std::string(SideKey) + " " + std::to_string(record.Side) + "\n" +
         std::string(NameKey) + " " + EscapeName(record.FileName) + "\n";
}

std::optional<TRecoveryRecord> ParseRecoveryRecord(std::string_view text, std::string& fault)
{
  const auto fail = [&fault](std::string reason) -> std::optional<TRecoveryRecord> {
    fault = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > MaxRecoveryRecordBytes)
    return fail("it is too long");
  // Text that is exactly the header fails too, as substr then gives an empty view instead of the
  // newline.
  if (!text.starts_with(Header) || text.substr(Header.size(), 1) != "\n")
    return fail("it is no recovery record of this program");
  text.remove_prefix(Header.size() + 1);
  std::optional<int> side;
  std::optional<std::string> name;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Every line must end in a newline, so text without a final one fails here.
    if (end == std::string_view::npos)
      return fail("its last line is cut short");
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    // Only the first space splits, so a name keeps its own spaces, and "name " with nothing after
    // it gives the empty name of a map never saved.
    const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (space == std::string_view::npos)
      return fail("a line has no value");
    if (key == SideKey) {
      if (side)
        return fail("it gives the side twice");
      if (!(side = ParseSide(value)))
        return fail("its side is not 64, 128 or 256");
    } else if (key == NameKey) {
      if (name)
        return fail("it gives the name twice");
      if (!(name = UnescapeName(value)))
        return fail("its name is not written as this program writes names");
    } else {
      return fail("it has an unknown line");
    }
  }
  if (!side)
    return fail("it gives no side");
  if (!name)
    return fail("it gives no name");
  return TRecoveryRecord{*std::move(name), *side};
}
