#include "RecoveryMapFile.h"

#include "RecoveryTrust.h"

#include <cerrno>
#include <fcntl.h>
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

int WriteRecoveryMap(const TRecoverySlot& slot, std::string_view bytes, TSystemClock::time_point changed)
{
  // Taken away, or put back as something else: the copy goes to a new slot.
  if (!slot.StillThere())
    return ENOENT;
  return WriteRecoveryMapIn(slot.Descriptor(), bytes, changed);
}

int WriteRecoveryMapIn(int folderFd, std::string_view bytes, TSystemClock::time_point changed)
{
  if (const int error = ReplacePrivateFileAt(folderFd, TRecoverySlot::MapName, bytes); error != 0)
    return error;
  // After the replace: a time lost to a crash right here only shows the write's time instead.
  return SetRecoveryMapTime(folderFd, TRecoverySlot::MapName, changed);
}

int SetRecoveryMapTime(int folderFd, const char* name, TSystemClock::time_point changed)
{
  const timespec times[2] = {{0, UTIME_OMIT}, FileTime(changed)};
  return ::utimensat(folderFd, name, times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

std::optional<TSystemClock::time_point> RecoveryMapTime(int folderFd, const char* name)
{
  struct stat st {};
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  return TSystemClock::time_point(std::chrono::duration_cast<TSystemClock::duration>(since));
}
