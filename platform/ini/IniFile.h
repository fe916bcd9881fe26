#pragma once
// A profile file on disk, read and written one key of one section at a time: every read looks at
// the file afresh, and every write replaces the whole file through the given (atomic) replacer.

#include <functional>
#include <string>
#include <string_view>

// Writes bytes as the file's whole new content; returns 0 or the errno of the failure, leaving
// the file as it was.
using TFileReplacer = std::function<int(const std::string& path, std::string_view bytes)>;

class TIniFile {
public:
  // Touches no file.
  TIniFile(std::string path, TFileReplacer replace);

  const std::string& FileName() const { return Path; }

  // A missing, unreadable or too large file (over 64 MiB), a missing section or key give the default.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Throw EIniFileException("Unable to write to <full path>") when the file cannot be written,
  // and one that says so when it is too large to be changed.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

private:
  std::string Path;
  TFileReplacer Replace;
};
