#include "AtomicFile.h"
#include "Folders.h"
#include "KeptAttributes.h"
#include "RegularFile.h"
#include "WholeWrites.h"
#include "WriteRights.h"
#include "WriteTarget.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A new file gets what any new file gets: the umask, or the folder's default ACL, takes its part.
constexpr mode_t NewFileMode = 0666;
// The temporary file of an existing target is private until it takes the target's rights.
constexpr mode_t PrivateMode = 0600;
constexpr mode_t KeptModeBits = 07777 & ~mode_t(S_ISUID | S_ISGID);
// Short and free of the target's name, so a target of the longest legal name can be saved too.
constexpr const char* TempPrefix = ".veltrana-";
constexpr std::string_view TempNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int TempNameLength = 6;
constexpr int MaxTempAttempts = 100;
constexpr const char* PreparedBytesName = "veltrana-save";

// A new file of a name nobody has yet in folder; its descriptor, or the errno negated.
int CreateTemp(const std::string& folder, mode_t mode, std::string& temp)
{
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, TempNameChars.size() - 1);
  for (int attempt = 0; attempt < MaxTempAttempts; ++attempt) {
    std::string name = TempPrefix;
    for (int i = 0; i < TempNameLength; ++i)
      name += TempNameChars[pick(random)];
    const std::string path = (std::filesystem::path(folder) / name).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      temp = path;
      return fd;
    }
    if (errno != EEXIST)
      return -errno;
  }
  return -EEXIST;
}

} // namespace

TAtomicFile::~TAtomicFile()
{
  if (TargetFd >= 0)
    ::close(TargetFd);
  DropTemp();
}

void TAtomicFile::DropTemp()
{
  if (Fd >= 0)
    ::close(Fd);
  Fd = -1;
  if (!Temp.empty())
    ::unlink(Temp.c_str());
  Temp.clear();
}

int TAtomicFile::Open(const std::string& path)
{
  TWriteTarget target;
  if (const int error = ResolveWriteTarget(path, target); error != 0)
    return error;
  Target = target.Path;
  Exists = target.Exists;
  Status = target.Status;
  Folder = FolderOf(Target);
  if (!Exists)
    return OpenForRename();
  if (S_ISDIR(Status.st_mode))
    return EISDIR;
  if (!S_ISREG(Status.st_mode))
    return NotRegularFileError;
  if (const int error = FileWriteError(Target, Status); error != 0)
    return error;
  // A rename would split the file's hard links, or may not replace it in its folder.
  if (Status.st_nlink > 1 || !MayReplaceInFolder(Folder, Status))
    return OpenInPlace();
  return OpenForRename();
}

int TAtomicFile::OpenForRename()
{
  Method = TMethod::Rename;
  const int fd = CreateTemp(Folder, Exists ? PrivateMode : NewFileMode, Temp);
  if (fd < 0)
    return -fd;
  Fd = fd;
  if (Exists && KeepOwnerAndAttributes(Target, Status, Fd) != 0) {
    // The new file could not be made the old one's owner's (or carry its ACL): write the old one.
    DropTemp();
    return OpenInPlace();
  }
  return 0;
}

int TAtomicFile::OpenInPlace()
{
  Method = TMethod::InPlace;
  if (const int error = OpenTargetForWriting(); error != 0)
    return error;
  Fd = ::memfd_create(PreparedBytesName, MFD_CLOEXEC);
  if (Fd < 0) {
    const int error = errno;
    ::close(TargetFd);
    TargetFd = -1;
    return error;
  }
  return 0;
}

int TAtomicFile::OpenTargetForWriting()
{
  // No link is followed and no device waited on; the descriptor must name the file checked.
  const int fd = ::open(Target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  struct stat st {};
  int error = RegularFileStatus(fd, st);
  if (error == 0 && (st.st_dev != Status.st_dev || st.st_ino != Status.st_ino))
    error = EAGAIN;
  if (error != 0) {
    ::close(fd);
    return error;
  }
  TargetFd = fd;
  return 0;
}

int TAtomicFile::Commit()
{
  return Method == TMethod::Rename ? CommitRename() : WriteInPlace();
}

int TAtomicFile::CommitRename()
{
  int error = 0;
  if (Exists && ::fchmod(Fd, Status.st_mode & KeptModeBits) != 0)
    error = errno;
  if (error == 0 && ::fsync(Fd) != 0)
    error = errno;
  if (error == 0 && ::rename(Temp.c_str(), Target.c_str()) != 0)
    error = errno;
  if (error == EBUSY && Exists) {
    // The target is a mount point, a bind-mounted file: no rename replaces it.
    Method = TMethod::InPlace;
    error = OpenTargetForWriting();
    return error == 0 ? WriteInPlace() : error;
  }
  if (error != 0)
    return error;
  Temp.clear();
  ::close(Fd);
  Fd = -1;
  return SyncFolder(Folder);
}

int TAtomicFile::WriteInPlace()
{
  int error = 0;
  // New contents lose the set-ID bits. The kernel drops them itself for a writer who may not
  // change the mode; for root and the owner it is done here.
  if ((Status.st_mode & (S_ISUID | S_ISGID)) != 0 && ::fchmod(TargetFd, Status.st_mode & KeptModeBits) != 0 &&
      errno != EPERM)
    error = errno;
  if (error == 0 && ::ftruncate(TargetFd, 0) != 0)
    error = errno;
  if (error == 0)
    error = CopyContents(Fd, TargetFd);
  if (error == 0 && ::fsync(TargetFd) != 0)
    error = errno;
  ::close(TargetFd);
  TargetFd = -1;
  return error;
}

int ReplaceFileContents(const std::string& path, std::string_view bytes)
{
  TAtomicFile file;
  if (const int error = file.Open(path); error != 0)
    return error;
  if (const int error = WriteAll(file.Descriptor(), bytes); error != 0)
    return error;
  return file.Commit();
}
