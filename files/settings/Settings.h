#pragma once
// The settings file "Veltrana.ini" beside the program: seven keys in section "Optins".

#include "SurfaceType.h"

#include <string>

inline constexpr const char* SettingsFileName = "Veltrana.ini";

struct TSettingsValues {
  int MapSizeIndex = 0;  // any integer, as stored
  int PointSize = 1;     // any integer, as stored
  int Level = 0;         // clamped to 0..255 on read
  TSurfaceType SurfaceType = stNt;
  bool ShowWizard = true;

  bool operator==(const TSettingsValues&) const = default;
};

// programDir ends with a separator; the working directory plays no part.
std::string SettingsPath(const std::string& programDir);

// An empty path is no file at all (no home to keep one in): the defaults are read, nothing written.

// Reads the file once; a missing file, section, key or unreadable values give the defaults; never
// throws.
TSettingsValues ReadSettings(const std::string& path);

// Writes the seven keys in order, all by one atomic replace of the whole file (a new one is made
// 0600, an old one keeps its mode); throws
// EIniFileException (IniFileException.h) "Unable to write to <full path>" when the write is
// refused, which leaves the file as it was.
void WriteSettings(const std::string& path, const TSettingsValues& values);
