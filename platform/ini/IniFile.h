#pragma once
// A profile file on disk: every read looks at the file afresh, and every write replaces the whole
// file through the given (atomic) replacer, once for all the keys it writes.

#include "IniChanges.h"
#include "IniValues.h"

#include <functional>
#include <string>
#include <string_view>

// Writes bytes as the file's whole new content; returns 0 or the errno of the failure, leaving
// the file as it was.
using TFileReplacer = std::function<int(const std::string& path, std::string_view bytes)>;

// Opens the file for reading: its descriptor, else -1 with errno set (ENOENT or ENOTDIR when
// there is no such file).
using TFileOpener = std::function<int(const std::string& path)>;

class TIniFile {
public:
  // Touches no file. Without an opener, the path is opened as the system opens it.
  TIniFile(std::string path, TFileReplacer replace, TFileOpener open = nullptr);

  const std::string& FileName() const { return Path; }

  // The file read once, for several keys. A missing, unreadable or too large file (over 64 MiB),
  // or anything but a regular file, reads as empty.
  TIniValues Read() const;
  // One key, each by a read of its own; a missing section or key gives the fallback.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Applies the changes in order to the file's bytes as one read found them and replaces the file
  // once. Throws EIniFileException("Unable to write to <full path>") when the file cannot be
  // written, then none of the changes is, and one that says so when it is too large to be changed.
  void Write(const TIniChanges& changes);
  // One key, written as Write writes it.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

private:
  std::string Path;
  TFileReplacer Replace;
  TFileOpener Open;
};
