#pragma once
// Keys to be written to a profile file together: gathered in order, then applied by TIniFile::Write
// in one pass over the file's bytes and one replace of the file.

#include <string>
#include <string_view>
#include <vector>

class TIniChanges {
public:
  struct TChange {
    std::string Section;
    std::string Key;
    std::string Value;
  };

  // The written forms: integers in decimal, booleans as "1" and "0".
  TIniChanges& WriteString(std::string_view section, std::string_view key, std::string_view value);
  TIniChanges& WriteInteger(std::string_view section, std::string_view key, int value);
  TIniChanges& WriteBool(std::string_view section, std::string_view key, bool value);

  const std::vector<TChange>& Changes() const { return List; }

private:
  std::vector<TChange> List;
};
