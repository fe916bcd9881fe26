/*
 * Opens regular files for reading without blocking: the kind is checked by path before the open
 * and again on the descriptor after it, as the name may point elsewhere in between.
 * OpenOwnRegularFile resolves the path through OpenWriteTarget, opens relative to that folder
 * descriptor, and refuses any other inode. On failure Fd stays -1.
 */
#include "RegularFile.h"
#include "FileError.h"
#include "WriteTarget.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int KindError(mode_t mode)
{
  // A directory gives EISDIR; FIFOs, sockets and devices give NotRegularFileError.
  if (S_ISDIR(mode))
    return EISDIR;
  return S_ISREG(mode) ? 0 : NotRegularFileError;
}

} // namespace

TReadableFile OpenRegularFile(const std::string& path)
{
  TReadableFile file;
  // A device is not even opened: opening some has effects of its own.
  struct stat st {};
  // A failed stat is not reported here; the open below reports its own error.
  if (::stat(path.c_str(), &st) == 0 && KindError(st.st_mode) != 0) {
    file.Error = KindError(st.st_mode);
    return file;
  }
  // Without O_NONBLOCK a FIFO put in the file's place meanwhile would block the open for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    file.Error = errno;
    return file;
  }
  if (::fstat(fd, &st) != 0)
    file.Error = errno;
  else
    file.Error = KindError(st.st_mode);
  if (file.Error != 0) {
    ::close(fd);
    return file;
  }
  file.Fd = fd;
  file.Size = std::uint64_t(st.st_size);
  return file;
}

TReadableFile OpenOwnRegularFile(const std::string& path)
{
  TReadableFile file;
  TWriteTarget target;
  file.Error = OpenWriteTarget(path, target);
  if (file.Error == 0 && !target.Exists)
    file.Error = NoteFailedCall("", ENOENT);
  if (file.Error == 0 && !S_ISREG(target.Status.st_mode))
    file.Error = NoteFailedCall("", NotRegularFileError);
  if (file.Error == 0 && !MayOpenInFolder(target.Status, target.FolderStatus))
    file.Error = NoteFailedCall("", EACCES);
  int fd = -1;
  if (file.Error == 0) {
    fd = ::openat(target.FolderFd, target.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
      file.Error = CallFailed("openat");
  }
  // The folder descriptor is closed whether or not the open succeeded.
  if (target.FolderFd >= 0)
    ::close(target.FolderFd);
  struct stat st {};
  // A file swapped in under the name after OpenWriteTarget checked it is refused with EAGAIN.
  if (file.Error == 0 && (file.Error = RegularFileStatus(fd, st)) == 0 &&
      (st.st_dev != target.Status.st_dev || st.st_ino != target.Status.st_ino))
    file.Error = NoteFailedCall("", EAGAIN);
  if (file.Error != 0) {
    if (fd >= 0)
      ::close(fd);
    return file;
  }
  file.Fd = fd;
  file.Size = std::uint64_t(st.st_size);
  return file;
}

int RegularFileStatus(int fd, struct stat& st)
{
  if (::fstat(fd, &st) != 0)
    return errno;
  return S_ISREG(st.st_mode) ? 0 : NotRegularFileError;
}
