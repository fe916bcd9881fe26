#include "InPlaceWrite.h"
#include "FileError.h"
#include "WholeWrites.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* OldBytesName = "veltrana-old";

int SizeOf(int fd, off_t& size, mode_t* mode = nullptr)
{
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return CallFailed("fstat");
  size = st.st_size;
  if (mode)
    *mode = st.st_mode & 07777;
  return 0;
}

// Where the filesystem cannot reserve space, the kept old bytes alone guard the file.
bool CannotReserve(int error)
{
  return error == EOPNOTSUPP || error == ENOSYS;
}

int Reserve(int target, off_t oldSize, off_t newSize)
{
  if (newSize == 0)
    return 0;
  const int error = ::posix_fallocate(target, 0, newSize);
  if (error == 0 || CannotReserve(error))
    return 0;
  // A reservation cut short may have grown the file: give back what it took.
  off_t now = oldSize;
  if (SizeOf(target, now) == 0 && now != oldSize && ::ftruncate(target, oldSize) != 0)
    return CallFailed("ftruncate");
  return NoteFailedCall("posix_fallocate", error);
}

int CopyAll(int from, int to)
{
  if (::lseek(to, 0, SEEK_SET) < 0)
    return CallFailed("lseek");
  return CopyContents(from, to);
}

int WriteOver(int target, int prepared, off_t oldSize, off_t newSize)
{
  if (const int error = CopyAll(prepared, target); error != 0)
    return error;
  if (::fsync(target) != 0)
    return CallFailed("fsync");
  if (newSize >= oldSize)
    return 0;
  if (::ftruncate(target, newSize) != 0)
    return CallFailed("ftruncate");
  return ::fsync(target) == 0 ? 0 : CallFailed("fsync");
}

// Once the new bytes are in; a writer who may not change the mode has had the set-ID bits
// dropped by the kernel on the write already.
int SetMode(int target, mode_t oldMode, mode_t newMode)
{
  if (newMode == oldMode || ::fchmod(target, newMode) == 0 || errno == EPERM)
    return 0;
  return CallFailed("fchmod");
}

// Best effort: the error that made it necessary is the one reported. The kernel may have dropped
// the set-ID bits on the write; the owner gets them back with the old bytes.
void PutBack(int target, int old, off_t oldSize, mode_t oldMode)
{
  const char* failed = LastFailedCall();
  if (CopyAll(old, target) == 0 && ::ftruncate(target, oldSize) == 0)
    ::fsync(target);
  off_t size = 0;
  mode_t mode = oldMode;
  if (SizeOf(target, size, &mode) == 0 && mode != oldMode)
    ::fchmod(target, oldMode);
  NoteFailedCall(failed, 0);
}

} // namespace

int OverwriteInPlace(int target, int prepared, mode_t newMode)
{
  off_t oldSize = 0, newSize = 0;
  mode_t oldMode = 0;
  if (const int error = SizeOf(target, oldSize, &oldMode); error != 0)
    return error;
  if (const int error = SizeOf(prepared, newSize); error != 0)
    return error;
  const int old = ::memfd_create(OldBytesName, MFD_CLOEXEC);
  if (old < 0)
    return CallFailed("memfd_create");
  int error = CopyContents(target, old);
  if (error == 0)
    error = Reserve(target, oldSize, newSize);
  if (error == 0) {
    error = WriteOver(target, prepared, oldSize, newSize);
    if (error == 0)
      error = SetMode(target, oldMode, newMode);
    if (error != 0)
      PutBack(target, old, oldSize, oldMode);
  }
  ::close(old);
  return error;
}
