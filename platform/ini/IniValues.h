#pragma once
// The values of a profile file as one read of it found them, so that several keys come from the
// same bytes.

#include "IniText.h"

#include <string>
#include <string_view>

class TIniValues {
public:
  explicit TIniValues(TIniText text) : Text(std::move(text)) {}

  // A missing section or key gives the fallback; numbers follow the profile integer rule.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

private:
  TIniText Text;
};
