#pragma once
// Load and save of the PNG map file: colours in the colour channels, 255 - level in alpha.

#include "FileErrors.h"
#include "FileMessages.h"
#include "MapDocument.h"
#include "MessageText.h"

#include <string>
#include <string_view>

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
// A map of size 0 is refused with EInOutError and nothing is written. Throws EFCreateError when
// the file was not written, EFolderSyncError when it was but its folder's sync failed.
void SaveMapFile(const TMapDocument& doc, const std::string& fileName);

// LoadMapFile on a datastream already in memory (the map tool, the benchmarks).
bool LoadMapBytes(TMapDocument& doc, TOverviewTarget& overview, std::string_view bytes);

// The bytes SaveMapFile writes, valid until the next encode on this thread; throws EInOutError
// for a map of size 0.
std::string_view EncodeMapFile(const TMapDocument& doc);

// The size-list index of a map side (0, 1, 2 for 64, 128, 256); -1 for any other side.
int MapSizeIndexForSide(long long side);

constexpr const char* MapNotSquareMessage = VELTRANA_TEXT("Messages", "Ошибка 01: не квадратная карта.");
constexpr const char* MapWrongSizeMessage = VELTRANA_TEXT("Messages", "Ошибка 02: не правильный размер карты.");
constexpr const char* MapNoSizeMessage = "Cannot save the map: it has no size yet. Choose a map size first.";
