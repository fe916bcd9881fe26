/*
 * Each write appends its section, key and value to the list in call order and returns the same
 * object so writes chain; a repeated key is kept each time it is written.
 */
#include "IniChanges.h"

namespace {

constexpr std::string_view TrueText = "1";
constexpr std::string_view FalseText = "0";

} // namespace

TIniChanges& TIniChanges::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
  List.push_back({std::string(section), std::string(key), std::string(value)});
  return *this;
}

TIniChanges& TIniChanges::WriteInteger(std::string_view section, std::string_view key, int value)
{
  return WriteString(section, key, std::to_string(value));
}

TIniChanges& TIniChanges::WriteBool(std::string_view section, std::string_view key, bool value)
{
  return WriteString(section, key, value ? TrueText : FalseText);
}
