#include "AtomicFile.h"
#include "Folders.h"
#include "InPlaceWrite.h"
#include "KeptAttributes.h"
#include "RegularFile.h"
#include "WholeWrites.h"
#include "WriteRights.h"
#include "WriteTarget.h"

#include <cerrno>
#include <fcntl.h>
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

// A new file of a name nobody has yet in the folder; its descriptor, or the errno negated.
int CreateTemp(int folderFd, mode_t mode, std::string& temp)
{
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, TempNameChars.size() - 1);
  for (int attempt = 0; attempt < MaxTempAttempts; ++attempt) {
    std::string name = TempPrefix;
    for (int i = 0; i < TempNameLength; ++i)
      name += TempNameChars[pick(random)];
    const int fd = ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      temp = name;
      return fd;
    }
    if (errno != EEXIST)
      return -CallFailed("openat");
  }
  return -NoteFailedCall("openat", EEXIST);
}

bool IsOnePart(const std::string& name)
{
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

template <class TOpen>
TReplaceResult Replace(TOpen open, std::string_view bytes)
{
  TAtomicFile file;
  if (const int error = open(file); error != 0)
    return {error, false};
  if (const int error = WriteAll(file.Descriptor(), bytes); error != 0)
    return {error, false};
  const int error = file.Commit();
  return {error, file.Landed()};
}

} // namespace

TAtomicFile::~TAtomicFile()
{
  if (TargetFd >= 0)
    ::close(TargetFd);
  DropTemp();
  if (FolderFd >= 0)
    ::close(FolderFd);
}

int TAtomicFile::DropTemp()
{
  if (Fd >= 0)
    ::close(Fd);
  Fd = -1;
  if (Temp.empty())
    return 0;
  const int error = ::unlinkat(FolderFd, Temp.c_str(), 0) == 0 ? 0 : CallFailed("unlinkat");
  Temp.clear();
  return error;
}

int TAtomicFile::Abandon(int error)
{
  const char* failed = LastFailedCall();
  DropTemp();
  return NoteFailedCall(failed, error);
}

int TAtomicFile::Open(const std::string& path, TNewFileMode newMode)
{
  NewMode = newMode;
  NoteFailedCall("", 0);
  TWriteTarget target;
  if (const int error = OpenWriteTarget(path, target); error != 0)
    return error;
  FolderFd = target.FolderFd;
  Name = target.Name;
  return OpenInFolder(TLinks::Followed);
}

int TAtomicFile::OpenAt(int folderFd, const std::string& name)
{
  NoteFailedCall("", 0);
  if (!IsOnePart(name))
    return NoteFailedCall("", EINVAL);
  FolderFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (FolderFd < 0)
    return CallFailed("fcntl");
  Name = name;
  return OpenInFolder(TLinks::Replaced);
}

int TAtomicFile::OpenInFolder(TLinks links)
{
  if (::fstatat(FolderFd, Name.c_str(), &Status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT)
      return CallFailed("fstatat");
    Exists = false;
    return OpenForRename();
  }
  if (S_ISLNK(Status.st_mode)) {
    // A link that took the name since the path was resolved is not followed unchecked.
    if (links == TLinks::Followed)
      return NoteFailedCall("", EAGAIN);
    Exists = false;
    return OpenForRename();
  }
  Exists = true;
  if (S_ISDIR(Status.st_mode))
    return NoteFailedCall("", EISDIR);
  if (!S_ISREG(Status.st_mode))
    return NoteFailedCall("", NotRegularFileError);
  struct stat folder {};
  if (::fstat(FolderFd, &folder) != 0)
    return CallFailed("fstat");
  // Whoever made the file first in a shared folder would keep its rights over what is written.
  if (!MayOpenInFolder(Status, folder))
    return NoteFailedCall("", EACCES);
  if (const int error = FileWriteError(FolderFd, Name, Status); error != 0)
    return error;
  bool mayReplace = false;
  if (const int error = FolderReplaceRights(FolderFd, folder, Status, mayReplace); error != 0)
    return error;
  // A rename would split the file's hard links, or may not replace it in its folder.
  if (Status.st_nlink > 1 || !mayReplace)
    return OpenInPlace();
  return OpenForRename();
}

int TAtomicFile::OpenForRename()
{
  Method = TMethod::Rename;
  const bool asAnyFile = !Exists && NewMode == TNewFileMode::AsAnyFile;
  const int fd = CreateTemp(FolderFd, asAnyFile ? NewFileMode : PrivateMode, Temp);
  if (fd < 0)
    return -fd;
  Fd = fd;
  // The umask may take more than the group's and others' bits.
  if (!Exists && !asAnyFile && ::fchmod(Fd, PrivateMode) != 0)
    return Abandon(CallFailed("fchmod"));
  if (!Exists)
    return 0;
  const int error = KeepOwner(Status, Fd);
  if (error == EPERM) {
    // The new file cannot be made the old one's owner's: write the old one.
    if (const int dropped = DropTemp(); dropped != 0)
      return dropped;
    return OpenInPlace();
  }
  if (error != 0)
    return Abandon(error);
  if (const int kept = KeepAttributes(FolderFd, Name, Status, Fd); kept != 0) {
    // An attribute the user may not set (security.*, trusted.*) stays only on the old file itself.
    if (kept != EPERM || std::string_view(LastFailedCall()) != "fsetxattr")
      return Abandon(kept);
    if (const int dropped = DropTemp(); dropped != 0)
      return dropped;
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
    const int error = CallFailed("memfd_create");
    ::close(TargetFd);
    TargetFd = -1;
    return error;
  }
  return 0;
}

int TAtomicFile::OpenTargetForWriting()
{
  // No link is followed and no device waited on; the descriptor must name the file checked. It is
  // read too, to keep the old bytes until the new ones are on disk.
  const int fd = ::openat(FolderFd, Name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return CallFailed("openat");
  struct stat st {};
  int error = RegularFileStatus(fd, st);
  if (error != 0)
    NoteFailedCall(error == NotRegularFileError ? "" : "fstat", error);
  else if (st.st_dev != Status.st_dev || st.st_ino != Status.st_ino)
    error = NoteFailedCall("", EAGAIN);
  if (error != 0) {
    ::close(fd);
    return error;
  }
  TargetFd = fd;
  return 0;
}

int TAtomicFile::ReopenTemp()
{
  Fd = ::openat(FolderFd, Temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Fd < 0)
    return CallFailed("openat");
  struct stat st {};
  const int error = RegularFileStatus(Fd, st);
  return error == 0 ? 0 : NoteFailedCall(error == NotRegularFileError ? "" : "fstat", error);
}

int TAtomicFile::Commit()
{
  return Method == TMethod::Rename ? CommitRename() : WriteInPlace();
}

int TAtomicFile::CommitRename()
{
  int error = 0;
  if (Exists && ::fchmod(Fd, Status.st_mode & KeptModeBits) != 0)
    error = CallFailed("fchmod");
  if (error == 0 && ::fsync(Fd) != 0)
    error = CallFailed("fsync");
  // Some filesystems report a failed write only at the close; the file must be whole to be renamed.
  if (error == 0) {
    const int closed = ::close(Fd);
    Fd = -1;
    if (closed != 0)
      error = CallFailed("close");
  }
  if (error == 0 && ::renameat(FolderFd, Temp.c_str(), FolderFd, Name.c_str()) != 0)
    error = CallFailed("renameat");
  if (error == EBUSY && Exists) {
    // The target is a mount point, a bind-mounted file: no rename replaces it. The temporary file
    // holds the prepared bytes until the end.
    Method = TMethod::InPlace;
    if ((error = ReopenTemp()) == 0)
      error = OpenTargetForWriting();
    return error == 0 ? WriteInPlace() : Abandon(error);
  }
  if (error != 0)
    return Abandon(error);
  Temp.clear();
  HasLanded = true;
  return SyncFolderAt(FolderFd);
}

int TAtomicFile::WriteInPlace()
{
  // New contents lose the set-ID bits. The kernel drops them itself for a writer who may not
  // change the mode; for root and the owner it is done once the bytes are in.
  const int error = OverwriteInPlace(TargetFd, Fd, Status.st_mode & KeptModeBits);
  HasLanded = error == 0;
  // The new bytes are on disk by the syncs, the old ones put back after a failure: what the close
  // says changes neither.
  ::close(TargetFd);
  TargetFd = -1;
  return error;
}

TReplaceResult ReplaceFile(const std::string& path, std::string_view bytes, TNewFileMode newMode)
{
  return Replace([&](TAtomicFile& file) { return file.Open(path, newMode); }, bytes);
}

int ReplaceFileContents(const std::string& path, std::string_view bytes)
{
  return ReplaceFile(path, bytes).Error;
}

int ReplaceFileContentsAt(int folderFd, const std::string& name, std::string_view bytes)
{
  return Replace([&](TAtomicFile& file) { return file.OpenAt(folderFd, name); }, bytes).Error;
}
