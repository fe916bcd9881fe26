/*
 * Decides whether a recovery folder or file may be used and narrows its mode before use. Each
 * check works on a stat taken without following a link. Files are reached through a descriptor
 * that is checked again after opening. The trust codes are negative, so they never clash with
 * errno values and can travel in the same int. RecoveryErrorText turns the trust codes into text
 * and passes every other code to the file layer.
 */
#include "RecoveryTrust.h"

#include "AtomicFile.h"
#include "FileError.h"
#include "WholeWrites.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// The order of the checks decides which code is returned: a link is reported before its owner is
// looked at. The link count is checked only for regular files, since a folder's own entries give
// it more than one link.
int TrustError(const struct stat& st)
{
  if (S_ISLNK(st.st_mode))
    return RecoveryLinkError;
  if (st.st_uid != ::geteuid())
    return RecoveryOtherOwnerError;
  if (S_ISREG(st.st_mode) && st.st_nlink > 1)
    return RecoveryHardLinkError;
  return 0;
}

bool IsTrustError(int error)
{
  return error == RecoveryLinkError || error == RecoveryOtherOwnerError || error == RecoveryHardLinkError;
}

int MakePrivate(int fd, const struct stat& st)
{
  mode_t mode = 0;
  if (S_ISDIR(st.st_mode))
    mode = PrivateFolderMode;
  else if (S_ISREG(st.st_mode))
    mode = PrivateFileMode;
  else
    return 0;
  // Only the permission bits are compared. A folder already at 0700 gets no fchmod call, while one
  // at 0755 is changed to 0700.
  if ((st.st_mode & 07777) == mode)
    return 0;
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

int MakePrivateAt(int folderFd, const char* name)
{
  struct stat st {};
  // A file that is missing needs no narrowing, so it counts as success.
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? 0 : errno;
  if (const int error = TrustError(st); error != 0)
    return error;
  if (!S_ISREG(st.st_mode) || (st.st_mode & 07777) == PrivateFileMode)
    return 0;
  // Changed through a descriptor of the very file checked; neither a device nor a pipe is opened.
  const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  struct stat opened {};
  int error = ::fstat(fd, &opened) != 0 ? errno : 0;
  // If a different file took the name between fstatat and openat, its device and inode differ. The
  // call then returns EAGAIN and changes nothing.
  if (error == 0 && (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino))
    error = EAGAIN;
  if (error == 0)
    error = MakePrivate(fd, opened);
  // An error from close is reported only when no earlier step failed.
  if (::close(fd) != 0 && error == 0)
    error = errno;
  return error;
}

std::string RecoveryErrorText(int error)
{
  switch (error) {
  case RecoveryLinkError:
    return "It is a symbolic link";
  case RecoveryOtherOwnerError:
    return "It belongs to another user";
  case RecoveryHardLinkError:
    return "It has another name elsewhere (a hard link)";
  default:
    return SystemErrorText(error);
  }
}

int OpenTrustedFolder(int atFd, const std::string& path, int& fd, bool makePrivate)
{
  fd = ::openat(atFd, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // O_NOFOLLOW meets a link as ELOOP, O_DIRECTORY as ENOTDIR; tell which it was.
    struct stat st {};
    const int error = errno;
    // The follow-up fstatat tells a link apart from a plain non-folder. A regular file at that
    // path still returns ENOTDIR.
    return (error == ELOOP || error == ENOTDIR) && ::fstatat(atFd, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISLNK(st.st_mode)
             ? RecoveryLinkError
             : error;
  }
  struct stat st {};
  int error = ::fstat(fd, &st) != 0 ? errno : TrustError(st);
  if (error == 0 && makePrivate)
    error = MakePrivate(fd, st);
  // On any failure the descriptor is closed and fd is set to -1, so the caller holds nothing to
  // close.
  if (error != 0) {
    ::close(fd);
    fd = -1;
  }
  return error;
}

std::string SkippedFolderMessage(const std::string& path, int error)
{
  return "The recovery folder \"" + path + "\" is not used. " + RecoveryErrorText(error);
}

std::string SkippedCopyMessage(const std::string& path, int error)
{
  return "The recovery copy \"" + path + "\" is left alone. " + RecoveryErrorText(error);
}

int ReplacePrivateFileAt(int folderFd, const char* name, std::string_view bytes)
{
  TAtomicFile file;
  if (const int error = file.OpenAt(folderFd, name); error != 0)
    return error;
  // A new file would take the umask's bits; an old one gives the new one its own, private since
  // the slot was taken.
  if (::fchmod(file.Descriptor(), PrivateFileMode) != 0)
    return CallFailed("fchmod");
  if (const int error = WriteAll(file.Descriptor(), bytes); error != 0)
    return error;
  return file.Commit();
}
