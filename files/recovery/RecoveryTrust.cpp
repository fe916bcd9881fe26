#include "RecoveryTrust.h"

#include "FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int TrustError(const struct stat& st)
{
  if (S_ISLNK(st.st_mode))
    return RecoveryLinkError;
  if (st.st_uid != ::geteuid())
    return RecoveryOtherOwnerError;
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return RecoveryOpenToOthersError;
  return 0;
}

bool IsTrustError(int error)
{
  return error == RecoveryLinkError || error == RecoveryOtherOwnerError || error == RecoveryOpenToOthersError;
}

std::string RecoveryErrorText(int error)
{
  switch (error) {
  case RecoveryLinkError:
    return "It is a symbolic link";
  case RecoveryOtherOwnerError:
    return "It belongs to another user";
  case RecoveryOpenToOthersError:
    return "Others than its owner may write in it";
  default:
    return SystemErrorText(error);
  }
}

int OpenTrustedFolder(int atFd, const std::string& path, int& fd)
{
  fd = ::openat(atFd, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // O_NOFOLLOW meets a link as ELOOP, O_DIRECTORY as ENOTDIR; tell which it was.
    struct stat st {};
    const int error = errno;
    return (error == ELOOP || error == ENOTDIR) && ::fstatat(atFd, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISLNK(st.st_mode)
             ? RecoveryLinkError
             : error;
  }
  struct stat st {};
  const int error = ::fstat(fd, &st) != 0 ? errno : TrustError(st);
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
