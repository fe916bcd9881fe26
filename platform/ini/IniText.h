#pragma once
// The lines of a profile file, with lookup and in-place edit of one key of one section that keep
// every other line as it stands. Names match without regard to case, the first of repeated
// sections or keys counts, and lines starting with ";" or "#" are comments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniText {
public:
  explicit TIniText(std::string_view bytes);

  // The value without blanks at its ends and without matching quotes; nothing for a missing
  // section or key.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Replaces the key's line in place, or adds it after the last key of its section, or adds the
  // section with the key at the end.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  // Every line followed by CR LF.
  std::string Bytes() const;

private:
  struct TKeyLine {
    std::size_t Index;
    std::string Key;
    std::string Value;
  };

  std::optional<std::size_t> FindSection(std::string_view section) const;
  std::optional<TKeyLine> FindKey(std::size_t sectionLine, std::string_view key) const;
  // The line after the section's last key, or after its header when it has none.
  std::size_t InsertionPoint(std::size_t sectionLine) const;

  std::vector<std::string> Lines;
  bool HasUtf8Mark = false;
};
