#include "IniFile.h"
#include "IniFileException.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond any profile file written by hand; a larger one is read as empty and never rewritten.
constexpr off_t MaxFileSize = off_t(64) << 20;
constexpr const char* MaxFileSizeText = "64 MiB";

enum class TLoadResult { Loaded, Unreadable, TooLarge };

class TDescriptor {
public:
  explicit TDescriptor(int fd) : Fd(fd) {}
  ~TDescriptor()
  {
    if (Fd >= 0)
      ::close(Fd);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  const int Fd;
};

// Reads until size bytes are in or the file ends; false on a read error.
bool ReadUpTo(int fd, std::string& bytes, std::size_t size)
{
  bytes.resize(size);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, bytes.data() + got, size - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      break;
    got += std::size_t(n);
  }
  bytes.resize(got);
  return true;
}

// The file's bytes, empty for a missing file. It is opened once and checked on the descriptor, so
// what is read is what was checked; a FIFO opens without waiting for a writer and is then refused.
TLoadResult LoadBytes(const std::string& path, const TFileOpener& open, std::string& bytes)
{
  bytes.clear();
  const TDescriptor file(open(path));
  if (file.Fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? TLoadResult::Loaded : TLoadResult::Unreadable;
  struct stat st {};
  if (::fstat(file.Fd, &st) != 0 || !S_ISREG(st.st_mode))
    return TLoadResult::Unreadable;
  if (st.st_size > MaxFileSize)
    return TLoadResult::TooLarge;
  // A short read, or a file that grew meanwhile, must not pass for the whole file, or a write
  // would drop the lines not read.
  const std::size_t size = std::size_t(st.st_size);
  std::string rest;
  if (!ReadUpTo(file.Fd, bytes, size) || bytes.size() != size || !ReadUpTo(file.Fd, rest, 1) || !rest.empty())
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

TIniFile::TIniFile(std::string path, TFileReplacer replace, TFileOpener open)
  : Path(std::move(path)), Replace(std::move(replace)), Open(std::move(open))
{
  if (!Open)
    Open = [](const std::string& name) { return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); };
}

TIniValues TIniFile::Read() const
{
  std::string bytes;
  if (LoadBytes(Path, Open, bytes) != TLoadResult::Loaded)
    bytes.clear();
  return TIniValues(TIniText(std::move(bytes)));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
  return Read().ReadString(section, key, fallback);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
  return Read().ReadInteger(section, key, fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
  return Read().ReadBool(section, key, fallback);
}

void TIniFile::Write(const TIniChanges& changes)
{
  std::string bytes;
  const TLoadResult loaded = LoadBytes(Path, Open, bytes);
  if (loaded == TLoadResult::TooLarge)
    throw EIniFileException("The file " + FullPath(Path) + " is too large to be changed: it holds more than " +
                            MaxFileSizeText + ".");
  // A file that is there but cannot be read is refused rather than replaced by the keys alone.
  if (loaded == TLoadResult::Unreadable)
    throw EIniFileException("Unable to write to " + FullPath(Path));
  TIniText text(std::move(bytes));
  for (const TIniChanges::TChange& change : changes.Changes())
    text.SetValue(change.Section, change.Key, change.Value);
  if (Replace(Path, text.Bytes()) != 0)
    throw EIniFileException("Unable to write to " + FullPath(Path));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
  Write(TIniChanges().WriteString(section, key, value));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
  Write(TIniChanges().WriteInteger(section, key, value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
  Write(TIniChanges().WriteBool(section, key, value));
}
