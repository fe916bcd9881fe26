/*
 * Lets a test fail or precede chosen system calls of the file code. Arming functions append to one
 * shared fault list; each __wrap_ function asks Intercept whether its call is to fail, and if so
 * returns the call's failure value with errno set instead of reaching the __real_ function, which
 * the linker's --wrap binds to the original. A step fault runs its function and lets the call go
 * on. The intended order is to arm, run the code under test, read Fired, then ClearFaults before
 * the next run.
 */
#include "SystemCallFaults.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

struct TFault {
  TSystemCall Call;
  int Nth;
  int Error;  // 0 for a step
  std::function<void()> Step;
  // Seen counts calls of this kind since arming; Fired stops the counting, so each fault acts
  // once.
  int Seen = 0;
  bool Fired = false;
};

std::vector<TFault>& Faults()
{
  // A function-local static is built on first use, so a wrapped call made before other statics
  // exist still finds a valid list.
  static std::vector<TFault> faults;
  return faults;
}

// Counts a call; true when it is to fail, with errno set.
bool Intercept(TSystemCall call)
{
  // Every unfired fault of the kind counts the same call, so faults armed together count in
  // parallel. With FailNthCall(Fsync, 2, EIO), the first fsync makes Seen 1 and runs, and the
  // second makes Seen 2, fires, and fails.
  for (TFault& fault : Faults()) {
    if (fault.Call != call || fault.Fired || ++fault.Seen < fault.Nth)
      continue;
    fault.Fired = true;
    // The loop continues after a step, so another fault whose turn is this same call can still
    // fail it; if none does, the call runs.
    if (fault.Step) {
      fault.Step();
      continue;
    }
    // The wrappers return -1, or their own failure value, without touching errno again, so this is
    // the error the caller sees.
    errno = fault.Error;
    return true;
  }
  return false;
}

} // namespace

const char* SystemCallName(TSystemCall call)
{
  // Indexed by the enum's value, so the order must follow TSystemCall's enumerators.
  constexpr const char* Names[] = {"openat",       "write",      "fsync",     "posix_fallocate", "ftruncate",
                                   "fsetxattr",    "fremovexattr", "fchown",  "fchmod",          "renameat",
                                   "unlinkat",     "close",      "fstatat",   "fstat",           "faccessat",
                                   "flistxattr",   "fgetxattr",  "memfd_create", "pread",        "lseek",
                                   "renameat2",    "mkdirat",    "mkdir",     "flock",           "utimensat",
                                   "readdir",      "read",       "readlinkat"};
  // Checks only the count, not that each name sits at its enumerator's place.
  static_assert(std::size(Names) == std::size(AllSystemCalls) + std::size(MoreSystemCalls));
  return Names[int(call)];
}

void FailNthCall(TSystemCall call, int nth, int error)
{
  // Seen and Fired start from their defaults, so the count begins with the next call of that kind.
  Faults().push_back({call, nth, error, {}});
}

void BeforeNthCall(TSystemCall call, int nth, std::function<void()> step)
{
  Faults().push_back({call, nth, 0, std::move(step)});
}

bool Fired(TSystemCall call)
{
  // Over a kind with nothing armed, or after ClearFaults, this is true, so it is read before
  // ClearFaults to mean anything.
  return std::all_of(Faults().begin(), Faults().end(),
                     [&](const TFault& fault) { return fault.Call != call || fault.Fired; });
}

void ClearFaults()
{
  // Also drops the counts, so a fault armed later counts from its own arming.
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

int __wrap_openat(int folder, const char* path, int flags, ...)
{
  mode_t mode = 0;
  // O_TMPFILE's bits include O_DIRECTORY, so it is tested as a whole; the mode argument is read
  // only when these flags say one was passed, since reading an absent variadic argument is
  // undefined.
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
  // Intercept has just set errno to the armed error, which is returned as the function's result.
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

int __real_close(int fd);
int __real_fstatat(int folder, const char* path, struct stat* st, int flags);
int __real_fstat(int fd, struct stat* st);
int __real_faccessat(int folder, const char* path, int mode, int flags);
ssize_t __real_flistxattr(int fd, char* names, size_t size);
ssize_t __real_fgetxattr(int fd, const char* name, void* value, size_t size);
int __real_memfd_create(const char* name, unsigned flags);
ssize_t __real_pread(int fd, void* bytes, size_t size, off_t offset);
off_t __real_lseek(int fd, off_t offset, int whence);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int __real_mkdirat(int folder, const char* path, mode_t mode);
int __real_mkdir(const char* path, mode_t mode);
int __real_flock(int fd, int operation);
int __real_utimensat(int folder, const char* path, const struct timespec times[2], int flags);
struct dirent* __real_readdir(DIR* folder);
ssize_t __real_read(int fd, void* bytes, size_t size);
ssize_t __real_readlinkat(int folder, const char* path, char* text, size_t size);

// A failed close still releases the descriptor, as the kernel's does.
int __wrap_close(int fd)
{
  if (!Intercept(TSystemCall::Close))
    return __real_close(fd);
  // The real close may set errno itself, so the injected error is saved around it and restored for
  // the caller.
  const int error = errno;
  __real_close(fd);
  errno = error;
  return -1;
}

int __wrap_fstatat(int folder, const char* path, struct stat* st, int flags)
{
  return Intercept(TSystemCall::Fstatat) ? -1 : __real_fstatat(folder, path, st, flags);
}

int __wrap_fstat(int fd, struct stat* st)
{
  return Intercept(TSystemCall::Fstat) ? -1 : __real_fstat(fd, st);
}

int __wrap_faccessat(int folder, const char* path, int mode, int flags)
{
  return Intercept(TSystemCall::Faccessat) ? -1 : __real_faccessat(folder, path, mode, flags);
}

ssize_t __wrap_flistxattr(int fd, char* names, size_t size)
{
  return Intercept(TSystemCall::Flistxattr) ? -1 : __real_flistxattr(fd, names, size);
}

ssize_t __wrap_fgetxattr(int fd, const char* name, void* value, size_t size)
{
  return Intercept(TSystemCall::Fgetxattr) ? -1 : __real_fgetxattr(fd, name, value, size);
}

int __wrap_memfd_create(const char* name, unsigned flags)
{
  return Intercept(TSystemCall::MemfdCreate) ? -1 : __real_memfd_create(name, flags);
}

ssize_t __wrap_pread(int fd, void* bytes, size_t size, off_t offset)
{
  return Intercept(TSystemCall::Pread) ? -1 : __real_pread(fd, bytes, size, offset);
}

off_t __wrap_lseek(int fd, off_t offset, int whence)
{
  return Intercept(TSystemCall::Lseek) ? -1 : __real_lseek(fd, offset, whence);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
  return Intercept(TSystemCall::Renameat2) ? -1 : __real_renameat2(fromFolder, from, toFolder, to, flags);
}

int __wrap_mkdirat(int folder, const char* path, mode_t mode)
{
  return Intercept(TSystemCall::Mkdirat) ? -1 : __real_mkdirat(folder, path, mode);
}

int __wrap_mkdir(const char* path, mode_t mode)
{
  return Intercept(TSystemCall::Mkdir) ? -1 : __real_mkdir(path, mode);
}

int __wrap_flock(int fd, int operation)
{
  return Intercept(TSystemCall::Flock) ? -1 : __real_flock(fd, operation);
}

int __wrap_utimensat(int folder, const char* path, const struct timespec times[2], int flags)
{
  return Intercept(TSystemCall::Utimensat) ? -1 : __real_utimensat(folder, path, times, flags);
}

// The folder's entries are read by getdents64 inside readdir, which reports its failure so.
struct dirent* __wrap_readdir(DIR* folder)
{
  // A null return also marks the folder's end, so the caller tells failure from end by errno,
  // which Intercept has set.
  return Intercept(TSystemCall::Readdir) ? nullptr : __real_readdir(folder);
}

ssize_t __wrap_read(int fd, void* bytes, size_t size)
{
  return Intercept(TSystemCall::Read) ? -1 : __real_read(fd, bytes, size);
}

ssize_t __wrap_readlinkat(int folder, const char* path, char* text, size_t size)
{
  return Intercept(TSystemCall::Readlinkat) ? -1 : __real_readlinkat(folder, path, text, size);
}

} // extern "C"
