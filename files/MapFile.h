#pragma once
// Load and save of the PNG map file: colours in the colour channels, 255 - level in alpha.

#include "FileErrors.h"
#include "MapDocument.h"

#include <string>

// What a load needs of the overview window, without reaching into the windows.
class TOverviewTarget {
public:
  virtual ~TOverviewTarget() = default;
  // Select the size entry by program, also while the size list is disabled.
  virtual void SelectSizeEntry(int index) = 0;
  // SetMapSizeIndex with the selected entry, then ResetColorRaster with the current colour and
  // the window face colour.
  virtual void ResetOverview() = 0;
};

// Replaces the map square with the file's map. Throws (leaving the document and the overview
// untouched) on any fault; returns true otherwise.
bool LoadMapFile(TMapDocument& doc, TOverviewTarget& overview, const std::string& fileName);

// Writes the map square; the old file stays as it was unless every byte of the new one landed.
void SaveMapFile(const TMapDocument& doc, const std::string& fileName);
