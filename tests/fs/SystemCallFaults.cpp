#include "SystemCallFaults.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct TFault {
  TSystemCall Call;
  int Nth;
  int Error;  // 0 for a step
  std::function<void()> Step;
  int Seen = 0;
  bool Fired = false;
};

std::vector<TFault>& Faults()
{
  static std::vector<TFault> faults;
  return faults;
}

// Counts a call; true when it is to fail, with errno set.
bool Intercept(TSystemCall call)
{
  for (TFault& fault : Faults()) {
    if (fault.Call != call || fault.Fired || ++fault.Seen < fault.Nth)
      continue;
    fault.Fired = true;
    if (fault.Step) {
      fault.Step();
      continue;
    }
    errno = fault.Error;
    return true;
  }
  return false;
}

} // namespace

const char* SystemCallName(TSystemCall call)
{
  constexpr const char* Names[] = {"openat",       "write",  "fsync",  "posix_fallocate", "ftruncate", "fsetxattr",
                                   "fremovexattr", "fchown", "fchmod", "renameat",        "unlinkat",
                                   "pread",        "mkdirat", "flock", "renameat2"};
  static_assert(std::size(Names) == std::size(AllSystemCalls));
  return Names[int(call)];
}

void FailNthCall(TSystemCall call, int nth, int error)
{
  Faults().push_back({call, nth, error, {}});
}

void BeforeNthCall(TSystemCall call, int nth, std::function<void()> step)
{
  Faults().push_back({call, nth, 0, std::move(step)});
}

bool Fired(TSystemCall call)
{
  return std::all_of(Faults().begin(), Faults().end(),
                     [&](const TFault& fault) { return fault.Call != call || fault.Fired; });
}

void ClearFaults()
{
  Faults().clear();
}

extern "C" {

int __real_openat(int folder, const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* bytes, size_t size);
int __real_fsync(int fd);
int __real_posix_fallocate(int fd, off_t offset, off_t length);
int __real_ftruncate(int fd, off_t length);
int __real_fsetxattr(int fd, const char* name, const void* value, size_t size, int flags);
int __real_fremovexattr(int fd, const char* name);
int __real_fchown(int fd, uid_t owner, gid_t group);
int __real_fchmod(int fd, mode_t mode);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
int __real_unlinkat(int folder, const char* path, int flags);
ssize_t __real_pread(int fd, void* bytes, size_t size, off_t offset);
int __real_mkdirat(int folder, const char* path, mode_t mode);
int __real_flock(int fd, int operation);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);

int __wrap_openat(int folder, const char* path, int flags, ...)
{
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  return Intercept(TSystemCall::Openat) ? -1 : __real_openat(folder, path, flags, mode);
}

ssize_t __wrap_write(int fd, const void* bytes, size_t size)
{
  return Intercept(TSystemCall::Write) ? -1 : __real_write(fd, bytes, size);
}

int __wrap_fsync(int fd)
{
  return Intercept(TSystemCall::Fsync) ? -1 : __real_fsync(fd);
}

// Returns its error rather than setting errno.
int __wrap_posix_fallocate(int fd, off_t offset, off_t length)
{
  return Intercept(TSystemCall::Fallocate) ? errno : __real_posix_fallocate(fd, offset, length);
}

int __wrap_ftruncate(int fd, off_t length)
{
  return Intercept(TSystemCall::Ftruncate) ? -1 : __real_ftruncate(fd, length);
}

int __wrap_fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
  return Intercept(TSystemCall::Fsetxattr) ? -1 : __real_fsetxattr(fd, name, value, size, flags);
}

int __wrap_fremovexattr(int fd, const char* name)
{
  return Intercept(TSystemCall::Fremovexattr) ? -1 : __real_fremovexattr(fd, name);
}

int __wrap_fchown(int fd, uid_t owner, gid_t group)
{
  return Intercept(TSystemCall::Fchown) ? -1 : __real_fchown(fd, owner, group);
}

int __wrap_fchmod(int fd, mode_t mode)
{
  return Intercept(TSystemCall::Fchmod) ? -1 : __real_fchmod(fd, mode);
}

int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
  return Intercept(TSystemCall::Renameat) ? -1 : __real_renameat(fromFolder, from, toFolder, to);
}

int __wrap_unlinkat(int folder, const char* path, int flags)
{
  return Intercept(TSystemCall::Unlinkat) ? -1 : __real_unlinkat(folder, path, flags);
}

ssize_t __wrap_pread(int fd, void* bytes, size_t size, off_t offset)
{
  return Intercept(TSystemCall::Pread) ? -1 : __real_pread(fd, bytes, size, offset);
}

int __wrap_mkdirat(int folder, const char* path, mode_t mode)
{
  return Intercept(TSystemCall::Mkdirat) ? -1 : __real_mkdirat(folder, path, mode);
}

int __wrap_flock(int fd, int operation)
{
  return Intercept(TSystemCall::Flock) ? -1 : __real_flock(fd, operation);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
  return Intercept(TSystemCall::Renameat2) ? -1 : __real_renameat2(fromFolder, from, toFolder, to, flags);
}

} // extern "C"
