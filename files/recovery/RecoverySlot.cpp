#include "RecoverySlot.h"

#include "Folders.h"
#include "RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A slot is made under a name no scan looks at, and renamed once its lock is held, so no other
// program ever sees it unlocked.
constexpr std::string_view NewSlotPrefix = ".new-";
constexpr std::string_view TempPattern = "XXXXXX";
constexpr int MaxCreateAttempts = 100;
constexpr int MaxAsideAttempts = 100;
constexpr mode_t LockMode = 0600;

std::string Join(const std::string& folder, const char* name)
{
  return folder + "/" + name;
}

int UnlinkIfThere(const std::string& path)
{
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// Renames without replacing anything there; a filesystem without the flag gets a plain rename
// after a look, as the names are random and the folder is the user's own.
int RenameNoReplace(const std::string& from, const std::string& to)
{
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL)
    return errno;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0)
    return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

TRecoverySlot::~TRecoverySlot()
{
  Release();
}

TRecoverySlot::TRecoverySlot(TRecoverySlot&& other) noexcept : Folder(std::move(other.Folder)), LockFd(other.LockFd)
{
  other.LockFd = -1;
}

TRecoverySlot& TRecoverySlot::operator=(TRecoverySlot&& other) noexcept
{
  if (this != &other) {
    Release();
    Folder = std::move(other.Folder);
    LockFd = other.LockFd;
    other.LockFd = -1;
  }
  return *this;
}

void TRecoverySlot::Release()
{
  if (LockFd >= 0)
    ::close(LockFd);
  LockFd = -1;
}

std::string TRecoverySlot::MapPath() const
{
  return Join(Folder, MapName);
}

std::string TRecoverySlot::RecordPath() const
{
  return Join(Folder, RecordName);
}

bool TRecoverySlot::StillThere() const
{
  struct stat st {};
  return ::lstat(Folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool TRecoverySlot::IsSlotName(const std::string& name)
{
  return !name.empty() && name.front() != '.' && name.find(DamagedSuffix) == std::string::npos;
}

int TRecoverySlot::Create(const std::string& folder, TRecoverySlot& slot)
{
  if (const int error = CreateFolders(folder); error != 0)
    return error;
  for (int attempt = 0; attempt < MaxCreateAttempts; ++attempt) {
    std::string temp = folder + "/" + std::string(NewSlotPrefix) + std::string(TempPattern);
    if (::mkdtemp(temp.data()) == nullptr)
      return errno;
    TRecoverySlot made;
    made.Folder = temp;
    made.LockFd = ::open(Join(temp, LockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, LockMode);
    int error = made.LockFd < 0 ? errno : 0;
    if (error == 0 && ::flock(made.LockFd, LOCK_EX | LOCK_NB) != 0)
      error = errno;
    const std::string final = folder + "/" + temp.substr(temp.size() - TempPattern.size());
    if (error == 0)
      error = RenameNoReplace(temp, final);
    if (error == 0) {
      made.Folder = final;
      slot = std::move(made);
      // The slot's own name must survive a power cut as the files in it do.
      return SyncFolder(folder);
    }
    made.Delete();
    if (error != EEXIST)
      return error;
  }
  return EEXIST;
}

int TRecoverySlot::Lock(const std::string& path, TRecoverySlot& slot)
{
  const std::string lockPath = Join(path, LockName);
  constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(lockPath.c_str(), flags);
  // A slot without its lock is held by nobody; taking it needs one.
  if (fd < 0 && errno == ENOENT)
    fd = ::open(lockPath.c_str(), flags | O_CREAT, LockMode);
  if (fd < 0)
    return errno;
  struct stat st {};
  int error = RegularFileStatus(fd, st);
  if (error == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
    error = errno;
  // Deleted by another program between the open and the lock.
  if (error == 0 && (::fstat(fd, &st) != 0 || st.st_nlink == 0))
    error = ENOENT;
  if (error != 0) {
    ::close(fd);
    return error;
  }
  slot.Release();
  slot.Folder = path;
  slot.LockFd = fd;
  return 0;
}

int TRecoverySlot::RemoveCopy()
{
  const int recordError = UnlinkIfThere(RecordPath());
  const int mapError = UnlinkIfThere(MapPath());
  return recordError != 0 ? recordError : mapError;
}

void TRecoverySlot::Delete()
{
  // The record first: a slot cut short here must never look like a record without its map.
  RemoveCopy();
  std::error_code ignored;
  std::filesystem::remove_all(Folder, ignored);
  Release();
}

int TRecoverySlot::SetAside()
{
  int error = EEXIST;
  for (int attempt = 0; attempt < MaxAsideAttempts && error == EEXIST; ++attempt) {
    const std::string aside = Folder + DamagedSuffix + (attempt == 0 ? "" : "-" + std::to_string(attempt + 1));
    error = RenameNoReplace(Folder, aside);
  }
  Release();
  return error;
}
