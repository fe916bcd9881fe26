#include "IniText.h"

#include <cstdint>

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
// Past the byte-order mark of a UTF-16 text.
constexpr std::size_t WideStart = 1;
constexpr char16_t MaxNarrowUnit = 0xFF;
constexpr int BitsPerByte = 8;
constexpr unsigned ByteMask = 0xFF;

template <class C>
using TView = std::basic_string_view<C>;

template <class C>
bool IsLineEnd(C c)
{
  return c == C('\r') || c == C('\n');
}

template <class C>
bool IsBlank(C c)
{
  return c == C(' ') || c == C('\t');
}

template <class C>
TView<C> Trim(TView<C> text)
{
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

template <class C>
C Widen(char c)
{
  return C(static_cast<unsigned char>(c));
}

template <class C>
std::basic_string<C> Widen(std::string_view text)
{
  std::basic_string<C> wide;
  wide.reserve(text.size());
  for (const char c : text)
    wide += Widen<C>(c);
  return wide;
}

template <class C>
std::string Narrowed(TView<C> text)
{
  std::string narrow;
  narrow.reserve(text.size());
  for (const C c : text)
    narrow += (std::uint32_t(c) & ~std::uint32_t(MaxNarrowUnit)) == 0 ? char(c) : '?';
  return narrow;
}

template <class C>
std::uint32_t LowerAscii(C c)
{
  const auto u = std::uint32_t(c);
  return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
}

template <class C>
bool SameName(TView<C> a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(Widen<C>(b[i])))
      return false;
  return true;
}

template <class C>
bool IsComment(TView<C> trimmed)
{
  return !trimmed.empty() && (trimmed.front() == C(';') || trimmed.front() == C('#'));
}

// The name of a section header line, or nothing for any other line.
template <class C>
std::optional<TView<C>> SectionName(TView<C> line)
{
  const TView<C> trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != C('['))
    return std::nullopt;
  const TView<C> inside = trimmed.substr(1);
  return Trim(inside.substr(0, inside.find(C(']'))));
}

template <class C>
struct TKeyValue {
  TView<C> Key;
  TView<C> Value;
};

// Key and value of a "key=value" line; nothing for headers, comments and lines without "=".
template <class C>
std::optional<TKeyValue<C>> SplitKeyLine(TView<C> line)
{
  const TView<C> trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == C('[') || IsComment(trimmed))
    return std::nullopt;
  const std::size_t equals = trimmed.find(C('='));
  if (equals == TView<C>::npos)
    return std::nullopt;
  TView<C> value = Trim(trimmed.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == C('"') || value.front() == C('\'')) && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return TKeyValue<C>{Trim(trimmed.substr(0, equals)), value};
}

// Positions in code units: the line's text is [Begin, ContentEnd), its line end [ContentEnd, End).
struct TLine {
  std::size_t Begin;
  std::size_t ContentEnd;
  std::size_t End;
};

// Lookup over the text of one encoding; Start skips a byte-order mark.
template <class C>
class TIniLines {
public:
  struct TKeyLine {
    TLine Line;
    TView<C> Key;
    TView<C> Value;
  };

  TIniLines(TView<C> text, std::size_t start) : Text(text), Start(start) {}

  std::optional<TLine> FindSection(std::string_view section) const
  {
    for (std::size_t pos = Start; pos < Text.size();) {
      const TLine line = LineAt(pos);
      const auto name = SectionName(Content(line));
      if (name && SameName(*name, section))
        return line;
      pos = line.End;
    }
    return std::nullopt;
  }

  std::optional<TKeyLine> FindKey(const TLine& header, std::string_view key) const
  {
    for (std::size_t pos = header.End; pos < Text.size();) {
      const TLine line = LineAt(pos);
      if (SectionName(Content(line)))
        break;
      const auto keyValue = SplitKeyLine(Content(line));
      if (keyValue && SameName(keyValue->Key, key))
        return TKeyLine{line, keyValue->Key, keyValue->Value};
      pos = line.End;
    }
    return std::nullopt;
  }

  // After the section's last key line, or after its header when it has no keys.
  std::size_t InsertionPoint(const TLine& header) const
  {
    std::size_t point = header.End;
    for (std::size_t pos = header.End; pos < Text.size();) {
      const TLine line = LineAt(pos);
      if (SectionName(Content(line)))
        break;
      if (SplitKeyLine(Content(line)))
        point = line.End;
      pos = line.End;
    }
    return point;
  }

  // The line end a new line gets before `point`: the one the file uses first, CR LF when it has none.
  std::basic_string<C> LineEnd(std::size_t point) const
  {
    const std::basic_string<C> crLf{C('\r'), C('\n')};
    const TLine first = LineAt(Start);
    if (first.ContentEnd == first.End)
      return crLf;
    const std::basic_string<C> end(Text.substr(first.ContentEnd, first.End - first.ContentEnd));
    // A lone CR right before an LF already there would join the two into one line end.
    if (end.size() == 1 && end[0] == C('\r') && point < Text.size() && Text[point] == C('\n'))
      return crLf;
    return end;
  }

  // The line end that a last line without one needs before anything can follow it.
  std::basic_string<C> EndOfUnterminatedLast() const
  {
    if (Text.size() <= Start || IsLineEnd(Text.back()))
      return {};
    return LineEnd(Text.size());
  }

private:
  TLine LineAt(std::size_t begin) const
  {
    std::size_t end = begin;
    while (end < Text.size() && !IsLineEnd(Text[end]))
      ++end;
    TLine line{begin, end, end};
    if (end < Text.size())
      line.End = end + (Text[end] == C('\r') && end + 1 < Text.size() && Text[end + 1] == C('\n') ? 2 : 1);
    return line;
  }

  TView<C> Content(const TLine& line) const { return Text.substr(line.Begin, line.ContentEnd - line.Begin); }

  TView<C> Text;
  std::size_t Start;
};

template <class C>
std::optional<std::string> IniValue(TView<C> text, std::size_t start, std::string_view section, std::string_view key)
{
  const TIniLines<C> lines(text, start);
  const auto header = lines.FindSection(section);
  if (!header)
    return std::nullopt;
  const auto keyLine = lines.FindKey(*header, key);
  if (!keyLine)
    return std::nullopt;
  return Narrowed(keyLine->Value);
}

template <class C>
void SetIniValue(std::basic_string<C>& text, std::size_t start, std::string_view section, std::string_view key,
                 std::string_view value)
{
  const TIniLines<C> lines(text, start);
  const std::basic_string<C> keyLine = Widen<C>(key) + C('=') + Widen<C>(value);
  const auto header = lines.FindSection(section);
  if (!header) {
    const std::basic_string<C> end = lines.LineEnd(text.size());
    text += lines.EndOfUnterminatedLast() + C('[') + Widen<C>(section) + C(']') + end + keyLine + end;
    return;
  }
  // An existing key keeps the spelling it has in the file, and its line its own line end.
  if (const auto found = lines.FindKey(*header, key)) {
    const TLine& at = found->Line;
    text.replace(at.Begin, at.ContentEnd - at.Begin, std::basic_string<C>(found->Key) + C('=') + Widen<C>(value));
    return;
  }
  const std::size_t point = lines.InsertionPoint(*header);
  const std::basic_string<C> before = point == text.size() ? lines.EndOfUnterminatedLast() : std::basic_string<C>();
  text.insert(point, before + keyLine + lines.LineEnd(point));
}

std::size_t NarrowStart(const std::string& text)
{
  // A mark left by an editor that saved the file as UTF-8 would hide the first section.
  return text.starts_with(Utf8Mark) ? Utf8Mark.size() : 0;
}

} // namespace

TIniText::TIniText(std::string bytes)
{
  IsWide = bytes.starts_with(Utf16LeMark);
  if (!IsWide) {
    Narrow = std::move(bytes);
    return;
  }
  if (bytes.size() % 2 != 0) {
    OddTail = bytes.substr(bytes.size() - 1);
    bytes.pop_back();
  }
  Wide.resize(bytes.size() / 2);
  for (std::size_t i = 0; i < Wide.size(); ++i)
    Wide[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) |
                       (unsigned(static_cast<unsigned char>(bytes[2 * i + 1])) << BitsPerByte));
}

std::optional<std::string> TIniText::Value(std::string_view section, std::string_view key) const
{
  if (IsWide)
    return IniValue<char16_t>(Wide, WideStart, section, key);
  return IniValue<char>(Narrow, NarrowStart(Narrow), section, key);
}

void TIniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
  if (IsWide)
    SetIniValue(Wide, WideStart, section, key, value);
  else
    SetIniValue(Narrow, NarrowStart(Narrow), section, key, value);
}

std::string TIniText::Bytes() const
{
  if (!IsWide)
    return Narrow;
  std::string bytes;
  bytes.reserve(Wide.size() * 2 + OddTail.size());
  for (const char16_t unit : Wide) {
    bytes += char(unit & ByteMask);
    bytes += char(unit >> BitsPerByte);
  }
  return bytes + OddTail;
}
