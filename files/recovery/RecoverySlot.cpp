#include "RecoverySlot.h"

#include "Folders.h"
#include "RecoveryTrust.h"
#include "RegularFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A slot is made under a name no scan looks at, and renamed once its lock is held, so no other
// program ever sees it unlocked.
constexpr std::string_view NewSlotPrefix = ".new-";
constexpr std::string_view NameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int NameLength = 6;
constexpr int MaxCreateAttempts = 100;
constexpr int MaxAsideAttempts = 100;
constexpr int LockFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// The files a slot holds, each checked before anything in the slot is touched.
constexpr std::array<const char*, 3> SlotFiles = {TRecoverySlot::LockName, TRecoverySlot::MapName,
                                                  TRecoverySlot::RecordName};

std::string RandomName()
{
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, NameLetters.size() - 1);
  std::string name;
  for (int i = 0; i < NameLength; ++i)
    name += NameLetters[letter(random)];
  return name;
}

void CloseIfOpen(int& fd)
{
  if (fd >= 0)
    ::close(fd);
  fd = -1;
}

// Renames within one folder without replacing anything there; a filesystem without the flag gets
// a plain rename after a look, as the names are random and the folder is the user's own.
int RenameNoReplace(int folderFd, const std::string& from, const std::string& to)
{
  if (::renameat2(folderFd, from.c_str(), folderFd, to.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL)
    return errno;
  struct stat st {};
  if (::fstatat(folderFd, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return EEXIST;
  return ::renameat(folderFd, from.c_str(), folderFd, to.c_str()) == 0 ? 0 : errno;
}

// The first file of the slot that is not to be trusted: its trust error, its name in culprit.
int CheckSlotFiles(int slotFd, std::string& culprit)
{
  for (const char* name : SlotFiles) {
    struct stat st {};
    if (::fstatat(slotFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT)
        continue;
      culprit = name;
      return errno;
    }
    if (const int error = TrustError(st); error != 0) {
      culprit = name;
      return error;
    }
  }
  return 0;
}

// The slot, all of it trusted and locked, made private: 0 or the error, the file's name in culprit.
int MakeSlotPrivate(int slotFd, std::string& culprit)
{
  struct stat st {};
  int error = ::fstat(slotFd, &st) != 0 ? errno : MakePrivate(slotFd, st);
  for (const char* name : SlotFiles)
    if (error == 0 && (error = MakePrivateAt(slotFd, name)) != 0)
      culprit = name;
  return error;
}

int OpenLock(int slotFd, bool create, int& fd)
{
  fd = ::openat(slotFd, TRecoverySlot::LockName, create ? LockFlags | O_CREAT | O_EXCL : LockFlags, PrivateFileMode);
  // A slot without its lock is held by nobody; taking it needs one.
  if (fd < 0 && errno == ENOENT && !create)
    fd = ::openat(slotFd, TRecoverySlot::LockName, LockFlags | O_CREAT, PrivateFileMode);
  if (fd < 0)
    return errno;
  struct stat st {};
  int error = RegularFileStatus(fd, st);
  if (error == 0)
    error = TrustError(st);
  if (error == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
    error = errno;
  // Deleted by another program between the open and the lock.
  if (error == 0 && ::fstat(fd, &st) != 0)
    error = errno;
  else if (error == 0 && st.st_nlink == 0)
    error = ENOENT;
  if (error != 0)
    CloseIfOpen(fd);
  return error;
}

} // namespace

TRecoverySlot::~TRecoverySlot()
{
  Release();
}

TRecoverySlot::TRecoverySlot(TRecoverySlot&& other) noexcept
  : Folder(std::move(other.Folder)), Name(std::move(other.Name)), FolderFd(other.FolderFd), SlotFd(other.SlotFd),
    LockFd(other.LockFd)
{
  other.FolderFd = other.SlotFd = other.LockFd = -1;
}

TRecoverySlot& TRecoverySlot::operator=(TRecoverySlot&& other) noexcept
{
  if (this != &other) {
    Release();
    Folder = std::move(other.Folder);
    Name = std::move(other.Name);
    FolderFd = other.FolderFd;
    SlotFd = other.SlotFd;
    LockFd = other.LockFd;
    other.FolderFd = other.SlotFd = other.LockFd = -1;
  }
  return *this;
}

void TRecoverySlot::Release()
{
  CloseIfOpen(LockFd);
  CloseIfOpen(SlotFd);
  CloseIfOpen(FolderFd);
}

std::string TRecoverySlot::MapPath() const
{
  return Folder + "/" + MapName;
}

std::string TRecoverySlot::RecordPath() const
{
  return Folder + "/" + RecordName;
}

bool TRecoverySlot::StillThere() const
{
  struct stat named {};
  struct stat held {};
  return SlotFd >= 0 && ::fstatat(FolderFd, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(SlotFd, &held) == 0 && S_ISDIR(named.st_mode) && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

bool TRecoverySlot::IsSlotName(const std::string& name)
{
  return !name.empty() && name.front() != '.' && name.find(DamagedSuffix) == std::string::npos;
}

int TRecoverySlot::Create(const std::string& folder, TRecoverySlot& slot)
{
  if (const int error = CreateFolders(folder); error != 0)
    return error;
  TRecoverySlot made;
  if (const int error = OpenTrustedFolder(AT_FDCWD, folder, made.FolderFd); error != 0)
    return error;
  for (int attempt = 0; attempt < MaxCreateAttempts; ++attempt) {
    const std::string name = RandomName();
    const std::string temp = std::string(NewSlotPrefix) + name;
    if (::mkdirat(made.FolderFd, temp.c_str(), PrivateFolderMode) != 0) {
      if (errno == EEXIST)
        continue;
      return errno;
    }
    made.Folder = folder + "/" + temp;
    made.Name = temp;
    int error = OpenTrustedFolder(made.FolderFd, temp, made.SlotFd);
    if (error == 0)
      error = OpenLock(made.SlotFd, true, made.LockFd);
    std::string file;
    if (error == 0)
      error = MakeSlotPrivate(made.SlotFd, file);
    if (error == 0)
      error = RenameNoReplace(made.FolderFd, temp, name);
    if (error == 0) {
      made.Folder = folder + "/" + name;
      made.Name = name;
      // The slot's own name must survive a power cut as the files in it do.
      error = ::fsync(made.FolderFd) == 0 || errno == EINVAL ? 0 : errno;
      slot = std::move(made);
      return error;
    }
    if (made.SlotFd < 0)
      ::unlinkat(made.FolderFd, temp.c_str(), AT_REMOVEDIR);
    made.Delete();
    if (error != EEXIST)
      return error;
    if (const int reopen = OpenTrustedFolder(AT_FDCWD, folder, made.FolderFd); reopen != 0)
      return reopen;
  }
  return EEXIST;
}

int TRecoverySlot::Lock(int folderFd, const std::string& folder, const std::string& name, TRecoverySlot& slot,
                        std::string& culprit)
{
  TRecoverySlot found;
  found.Folder = folder + "/" + name;
  found.Name = name;
  culprit = found.Folder;
  found.FolderFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (found.FolderFd < 0)
    return errno;
  // Nothing of a slot refused is changed, nor of one a running program holds.
  if (const int error = OpenTrustedFolder(folderFd, name, found.SlotFd, false); error != 0)
    return error;
  std::string file;
  if (const int error = CheckSlotFiles(found.SlotFd, file); error != 0) {
    culprit = found.Folder + "/" + file;
    return error;
  }
  if (const int error = OpenLock(found.SlotFd, false, found.LockFd); error != 0) {
    if (IsTrustError(error))
      culprit = found.Folder + "/" + LockName;
    return error;
  }
  if (const int error = MakeSlotPrivate(found.SlotFd, file); error != 0) {
    if (!file.empty())
      culprit = found.Folder + "/" + file;
    return error;
  }
  slot = std::move(found);
  return 0;
}

int TRecoverySlot::ReplaceFile(const char* name, std::string_view bytes) const
{
  // Taken away, or put back as something else: the copy goes to a new slot.
  if (!StillThere())
    return ENOENT;
  return ReplacePrivateFileAt(SlotFd, name, bytes);
}

int TRecoverySlot::RemoveFile(const char* name) const
{
  return ::unlinkat(SlotFd, name, 0) == 0 || errno == ENOENT ? 0 : errno;
}

void TRecoverySlot::RemoveEntries() const
{
  // The record first: a slot cut short here must never look like a record with its map.
  RemoveFile(RecordName);
  RemoveFile(MapName);
  const int listFd = ::openat(SlotFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (!dir) {
    if (listFd >= 0)
      ::close(listFd);
    return;
  }
  // Leftovers of a replace cut short go too; a folder in a slot is none of ours and stays.
  while (const dirent* entry = ::readdir(dir))
    ::unlinkat(SlotFd, entry->d_name, 0);
  ::closedir(dir);
}

void TRecoverySlot::Delete()
{
  if (SlotFd >= 0) {
    RemoveEntries();
    if (StillThere())
      ::unlinkat(FolderFd, Name.c_str(), AT_REMOVEDIR);
  }
  Release();
}

int TRecoverySlot::RenameAside(int folderFd, const std::string& name)
{
  int error = EEXIST;
  for (int attempt = 0; attempt < MaxAsideAttempts && error == EEXIST; ++attempt)
    error = RenameNoReplace(folderFd, name,
                            name + DamagedSuffix + (attempt == 0 ? "" : "-" + std::to_string(attempt + 1)));
  return error;
}

int TRecoverySlot::SetAside()
{
  const int error = StillThere() ? RenameAside(FolderFd, Name) : ENOENT;
  Release();
  return error;
}

int TRecoverySlot::SetRecordAside() const
{
  return SlotFd >= 0 ? RenameAside(SlotFd, RecordName) : EBADF;
}
