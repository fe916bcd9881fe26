#pragma once
// Opening a file for reading that can never block: pipes, sockets, devices and directories are
// refused before a byte is read, and so is anything else that is not a regular file.

#include <cstdint>
#include <string>

struct TReadableFile {
  int Fd = -1;             // owned by the caller when Error is 0
  int Error = 0;           // 0, an errno or NotRegularFileError
  std::uint64_t Size = 0;
};

TReadableFile OpenRegularFile(const std::string& path);

// The same for a file the program keeps for itself (the settings), where the path is taken as a
// save takes it: every link on the way followed only by the rules for shared folders, a file
// another user made first in a sticky world-writable folder refused (EACCES), and the file's kind
// checked before it is opened, so no device is ever opened. ENOENT or ENOTDIR for a missing file.
TReadableFile OpenOwnRegularFile(const std::string& path);

struct stat;
// What an open descriptor names, checked on the descriptor itself: 0 for a regular file, whose
// status is left in st; else the error of fstat or NotRegularFileError.
int RegularFileStatus(int fd, struct stat& st);
