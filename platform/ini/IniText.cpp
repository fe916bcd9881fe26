#include "IniText.h"

#include <algorithm>

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos)
    return {};
  const std::size_t last = text.find_last_not_of(Blanks);
  return text.substr(first, last - first + 1);
}

char LowerAscii(char c)
{
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsComment(std::string_view trimmed)
{
  return trimmed.starts_with(';') || trimmed.starts_with('#');
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
  const std::string_view trimmed = Trim(line);
  if (!trimmed.starts_with('['))
    return std::nullopt;
  const std::string_view inside = trimmed.substr(1);
  return Trim(inside.substr(0, inside.find(']')));
}

struct TKeyValue {
  std::string_view Key;
  std::string_view Value;
};

// Key and value of a "key=value" line; nothing for headers, comments and lines without "=".
std::optional<TKeyValue> SplitKeyLine(std::string_view line)
{
  const std::string_view trimmed = Trim(line);
  if (trimmed.starts_with('[') || IsComment(trimmed))
    return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos)
    return std::nullopt;
  std::string_view value = Trim(trimmed.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return TKeyValue{Trim(trimmed.substr(0, equals)), value};
}

} // namespace

TIniText::TIniText(std::string_view bytes)
{
  // A mark left by an editor that saved the file as UTF-8 would hide the first section; it is
  // written back as it came.
  HasUtf8Mark = bytes.starts_with(Utf8Mark);
  if (HasUtf8Mark)
    bytes.remove_prefix(Utf8Mark.size());
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    Lines.emplace_back(line);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
}

std::optional<std::size_t> TIniText::FindSection(std::string_view section) const
{
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const auto name = SectionName(Lines[i]);
    if (name && SameName(*name, section))
      return i;
  }
  return std::nullopt;
}

std::optional<TIniText::TKeyLine> TIniText::FindKey(std::size_t sectionLine, std::string_view key) const
{
  for (std::size_t i = sectionLine + 1; i < Lines.size() && !SectionName(Lines[i]); ++i) {
    const auto keyValue = SplitKeyLine(Lines[i]);
    if (keyValue && SameName(keyValue->Key, key))
      return TKeyLine{i, std::string(keyValue->Key), std::string(keyValue->Value)};
  }
  return std::nullopt;
}

std::size_t TIniText::InsertionPoint(std::size_t sectionLine) const
{
  std::size_t point = sectionLine + 1;
  for (std::size_t i = sectionLine + 1; i < Lines.size() && !SectionName(Lines[i]); ++i) {
    if (SplitKeyLine(Lines[i]))
      point = i + 1;
  }
  return point;
}

std::optional<std::string> TIniText::Value(std::string_view section, std::string_view key) const
{
  const auto sectionLine = FindSection(section);
  if (!sectionLine)
    return std::nullopt;
  const auto keyLine = FindKey(*sectionLine, key);
  if (!keyLine)
    return std::nullopt;
  return keyLine->Value;
}

void TIniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
  const auto sectionLine = FindSection(section);
  if (!sectionLine) {
    Lines.push_back("[" + std::string(section) + "]");
    Lines.push_back(std::string(key) + "=" + std::string(value));
    return;
  }
  // An existing key keeps the spelling it has in the file.
  if (const auto keyLine = FindKey(*sectionLine, key)) {
    Lines[keyLine->Index] = keyLine->Key + "=" + std::string(value);
    return;
  }
  const auto point = Lines.begin() + std::ptrdiff_t(InsertionPoint(*sectionLine));
  Lines.insert(point, std::string(key) + "=" + std::string(value));
}

std::string TIniText::Bytes() const
{
  std::string bytes(HasUtf8Mark ? Utf8Mark : std::string_view());
  for (const std::string& line : Lines) {
    bytes += line;
    bytes += LineEnd;
  }
  return bytes;
}
