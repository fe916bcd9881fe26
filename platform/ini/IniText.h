#pragma once
// The bytes of a profile file, with lookup and in-place edit of one key of one section that keep
// every other byte as it stands. CR, LF and CR LF each end a line; a file that starts with a UTF-16
// LE byte-order mark is read and written as UTF-16 LE, any other as 8-bit text. Names match without
// regard to case, the first of repeated sections or keys counts, and lines starting with ";" or "#"
// are comments.

#include <optional>
#include <string>
#include <string_view>

class TIniText {
public:
  explicit TIniText(std::string bytes);

  // The value without blanks at its ends and without matching quotes; nothing for a missing
  // section or key. From a UTF-16 file, characters beyond 8 bits read as "?".
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the text of the key's line in place, or adds the key after the last key of its
  // section, or adds the section with the key at the end. A new line ends as the file's first line
  // does (CR LF in a file without one). Names and value must not hold line ends.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  std::string Bytes() const;

private:
  // Exactly one of the two holds the text: 8-bit bytes, or UTF-16 code units.
  std::string Narrow;
  std::u16string Wide;
  bool IsWide = false;
  // The last byte of a UTF-16 file of odd length, kept at the very end.
  std::string OddTail;
};
