/*
 * Each read looks the key up in the held text; integers and booleans build on the string read.
 */
#include "IniValues.h"
#include "IniInteger.h"

std::string TIniValues::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
  return Text.Value(section, key).value_or(std::string(fallback));
}

int TIniValues::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
  // A missing key reads as empty text, no number, so it too gets the fallback.
  return ParseIniInteger(ReadString(section, key, {})).value_or(fallback);
}

bool TIniValues::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}
