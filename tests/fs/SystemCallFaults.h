#pragma once
// Fault injection for the file code's tests. A binary linked with veltrana_syscall_faults has the
// system calls below wrapped (the linker's --wrap), so a test can fail the Nth call of a kind with
// an errno of its choice, or run a step of its own just before it, and nothing else changes.

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

enum class TSystemCall {
  Openat,
  Write,
  Fsync,
  Fallocate,
  Ftruncate,
  Fsetxattr,
  Fremovexattr,
  Fchown,
  Fchmod,
  Renameat,
  Unlinkat,
  // The checks, reads and folder steps around the writes.
  Close,
  Fstatat,
  Fstat,
  Faccessat,
  Flistxattr,
  Fgetxattr,
  MemfdCreate,
  Pread,
  Lseek,
  Renameat2,
  Mkdirat,
  Mkdir,
  Flock,
  Utimensat,
  Readdir,
  Read,
  Readlinkat,
};

inline constexpr TSystemCall AllSystemCalls[] = {
  TSystemCall::Openat,    TSystemCall::Write,     TSystemCall::Fsync,        TSystemCall::Fallocate,
  TSystemCall::Ftruncate, TSystemCall::Fsetxattr, TSystemCall::Fremovexattr, TSystemCall::Fchown,
  TSystemCall::Fchmod,    TSystemCall::Renameat,  TSystemCall::Unlinkat,
};

// The calls around them: a path that makes one must report its failure or not depend on it.
inline constexpr TSystemCall MoreSystemCalls[] = {
  TSystemCall::Close,       TSystemCall::Fstatat, TSystemCall::Fstat,     TSystemCall::Faccessat,
  TSystemCall::Flistxattr,  TSystemCall::Fgetxattr, TSystemCall::MemfdCreate, TSystemCall::Pread,
  TSystemCall::Lseek,       TSystemCall::Renameat2, TSystemCall::Mkdirat,   TSystemCall::Mkdir,
  TSystemCall::Flock,       TSystemCall::Utimensat, TSystemCall::Readdir,   TSystemCall::Read,
  TSystemCall::Readlinkat,
};

// Both lists: every call the shim can fail.
inline std::vector<TSystemCall> EverySystemCall()
{
  std::vector<TSystemCall> calls(std::begin(AllSystemCalls), std::end(AllSystemCalls));
  calls.insert(calls.end(), std::begin(MoreSystemCalls), std::end(MoreSystemCalls));
  return calls;
}

// The error's symbolic name ("EIO"), for the traces of the tests that inject it.
inline std::string ErrnoName(int error)
{
  const char* name = strerrorname_np(error);
  return name ? name : std::to_string(error);
}

// The function's name, as the file layer notes it when it fails ("posix_fallocate", ...).
const char* SystemCallName(TSystemCall call);

// Arms a fault: the nth call of that kind from now (the first is 1) fails with error. Several
// faults may be armed at once, each counting its own calls.
void FailNthCall(TSystemCall call, int nth, int error);
// Arms a step run just before the nth call of that kind from now, which then runs as usual.
void BeforeNthCall(TSystemCall call, int nth, std::function<void()> step);
// True when the faults and steps armed on that kind have fired.
bool Fired(TSystemCall call);
// Disarms everything: the calls run as they are.
void ClearFaults();
