#include "RecoveryMapFile.h"

#include "AtomicFile.h"
#include "WholeWrites.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

using TSystemClock = std::chrono::system_clock;

timespec FileTime(TSystemClock::time_point time)
{
  const auto since = time.time_since_epoch();
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
  return timespec{time_t(seconds.count()), long(nanoseconds.count())};
}

} // namespace

int WriteRecoveryMap(const std::string& path, std::string_view bytes, TSystemClock::time_point changed)
{
  TAtomicFile file;
  if (const int error = file.Open(path); error != 0)
    return error;
  if (const int error = WriteAll(file.Descriptor(), bytes); error != 0)
    return error;
  // Set before the commit's sync, so the time is on disk with the bytes.
  const timespec times[2] = {{0, UTIME_OMIT}, FileTime(changed)};
  if (::futimens(file.Descriptor(), times) != 0)
    return errno;
  return file.Commit();
}

std::optional<TSystemClock::time_point> RecoveryMapTime(const std::string& path)
{
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return std::nullopt;
  const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return TSystemClock::time_point(std::chrono::duration_cast<TSystemClock::duration>(since));
}
