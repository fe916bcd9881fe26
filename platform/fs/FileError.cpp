/*
 * Keeps, per thread, the system call behind the latest file-layer error, and turns error codes
 * into message text.
 */
#include "FileError.h"

#include <cerrno>
#include <cstring>

namespace {

// Each thread sees only its own last failure, "" until one is noted.
thread_local const char* FailedCall = "";

} // namespace

std::string SystemErrorText(int error)
{
  std::string text = error == NotRegularFileError ? "Not a regular file" : std::strerror(error);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

const char* LastFailedCall()
{
  return FailedCall;
}

int NoteFailedCall(const char* call, int error)
{
  FailedCall = call;
  return error;
}

int CallFailed(const char* call)
{
  return NoteFailedCall(call, errno);
}
