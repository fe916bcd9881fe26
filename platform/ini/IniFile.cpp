#include "IniFile.h"
#include "IniFileException.h"
#include "IniInteger.h"
#include "IniText.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view TrueText = "1";
constexpr std::string_view FalseText = "0";
// Far beyond any profile file written by hand; a larger one is read as empty and never rewritten.
constexpr std::uintmax_t MaxFileSize = std::uintmax_t(64) << 20;
constexpr const char* MaxFileSizeText = "64 MiB";

enum class TLoadResult { Loaded, Unreadable, TooLarge };

// The file's bytes, empty for a missing file. Only a regular file is opened: a pipe in its place
// would block the open for ever.
TLoadResult LoadBytes(const std::string& path, std::string& bytes)
{
  bytes.clear();
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return TLoadResult::Loaded;
  if (error || !std::filesystem::is_regular_file(status))
    return TLoadResult::Unreadable;
  const auto size = std::filesystem::file_size(path, error);
  if (error)
    return TLoadResult::Unreadable;
  if (size > MaxFileSize)
    return TLoadResult::TooLarge;
  std::ifstream in(path, std::ios::binary);
  bytes.resize(size);
  // A short read, or a file that grew meanwhile, must not pass for the whole file, or a write
  // would drop the lines not read.
  if (!in || !in.read(bytes.data(), std::streamsize(size)) || in.peek() != std::ifstream::traits_type::eof())
    return TLoadResult::Unreadable;
  return TLoadResult::Loaded;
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
  std::string bytes;
  if (LoadBytes(Path, bytes) != TLoadResult::Loaded)
    return std::string(fallback);
  return TIniText(std::move(bytes)).Value(section, key).value_or(std::string(fallback));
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
  std::string bytes;
  const TLoadResult loaded = LoadBytes(Path, bytes);
  if (loaded == TLoadResult::TooLarge)
    throw EIniFileException("The file " + FullPath(Path) + " is too large to be changed: it holds more than " +
                            MaxFileSizeText + ".");
  // A file that is there but cannot be read is refused rather than replaced by one key.
  if (loaded == TLoadResult::Unreadable)
    throw EIniFileException("Unable to write to " + FullPath(Path));
  TIniText text(std::move(bytes));
  text.SetValue(section, key, value);
  if (Replace(Path, text.Bytes()) != 0)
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
