#pragma once
// The errors a map or settings command raises; each carries the message the user will read.

#include <stdexcept>

// The program's own map checks ("Ошибка 01", "Ошибка 02") and the decoder's refusals.
class EInOutError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened for reading: "Cannot open file ...".
class EFOpenError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be created or replaced: "Cannot create file ...".
class EFCreateError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A save whose new file is in place but whose folder's sync failed: the map is saved, yet may not
// survive a power cut, so it stays marked changed.
class EFolderSyncError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
