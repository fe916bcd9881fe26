#include "IniFile.h"
#include "IniFileException.h"
#include "IniInteger.h"
#include "IniText.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

constexpr std::string_view TrueText = "1";
constexpr std::string_view FalseText = "0";
// Far beyond any profile file; a larger one is treated as unreadable rather than loaded whole.
constexpr std::uintmax_t MaxFileSize = 16 * 1024 * 1024;

// The file's bytes; empty for a missing file, nothing when it exists but cannot be read.
std::optional<std::string> LoadBytes(const std::string& path)
{
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return std::string();
  if (error || std::filesystem::is_directory(status))
    return std::nullopt;
  // A short read must not pass for the whole file, or a write would drop the lines not read.
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || size > MaxFileSize || !in)
    return std::nullopt;
  std::string bytes(size, '\0');
  if (!in.read(bytes.data(), std::streamsize(size)))
    return std::nullopt;
  return bytes;
}

std::string FullPath(const std::string& path)
{
  std::error_code error;
  const auto full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

} // namespace

TIniFile::TIniFile(std::string path, TFileReplacer replace)
  : Path(std::move(path)), Replace(std::move(replace))
{
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
  const auto bytes = LoadBytes(Path);
  if (!bytes)
    return std::string(fallback);
  return TIniText(*bytes).Value(section, key).value_or(std::string(fallback));
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
  return ParseIniInteger(ReadString(section, key, {})).value_or(fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
  // A file that is there but cannot be read is refused rather than replaced by one key.
  const auto bytes = LoadBytes(Path);
  std::optional<std::string> edited;
  if (bytes) {
    TIniText text(*bytes);
    text.SetValue(section, key, value);
    edited = text.Bytes();
  }
  if (!edited || Replace(Path, *edited) != 0)
    throw EIniFileException("Unable to write to " + FullPath(Path));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
  WriteString(section, key, value ? TrueText : FalseText);
}
