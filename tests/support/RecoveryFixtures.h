#pragma once
// A clock the tests move by hand, maps to keep copies of, and copies left behind as a program
// that died leaves them, written file by file without the keeper.

#include "MapDocument.h"
#include "MapFile.h"
#include "RecoveryClock.h"
#include "RecoveryMapFile.h"
#include "RecoveryRecord.h"
#include "RecoverySlot.h"
#include "ScratchDir.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

class TFakeClock : public TRecoveryClock {
public:
  std::chrono::steady_clock::time_point Now() const override { return Steady; }
  std::chrono::system_clock::time_point WallNow() const override { return Wall; }
  void Advance(std::chrono::milliseconds by)
  {
    Steady += by;
    Wall += by;
  }

  std::chrono::steady_clock::time_point Steady{};
  std::chrono::system_clock::time_point Wall{std::chrono::seconds(1'700'000'000)};
};

// A map of the given side, every cell of one colour and level.
inline std::unique_ptr<TMapDocument> PlainMap(int sizeIndex, TColor color, int level)
{
  auto doc = std::make_unique<TMapDocument>();
  doc->SetMapSizeIndex(sizeIndex);
  doc->ResetColorRaster(color, ColorBlack);
  doc->FillHeights(level);
  return doc;
}

// "<folder>/<name>" holding what a program keeps there: the lock, the map as Save writes it,
// modified at changed, and the record.
inline std::filesystem::path LeaveCopy(const std::filesystem::path& folder, const std::string& name,
                                       const TMapDocument& doc, const std::string& fileName,
                                       std::chrono::system_clock::time_point changed)
{
  const std::filesystem::path slot = folder / name;
  std::filesystem::create_directories(slot);
  WriteFile(slot / TRecoverySlot::LockName, "");
  WriteFile(slot / TRecoverySlot::MapName, std::string(EncodeMapFile(doc)));
  SetRecoveryMapTime(AT_FDCWD, (slot / TRecoverySlot::MapName).c_str(), changed);
  WriteFile(slot / TRecoverySlot::RecordName, FormatRecoveryRecord({fileName, doc.MapSize}));
  return slot;
}

// The mode bits of root and of everything under it, by the path relative to root ("." for root),
// links not followed.
inline std::map<std::string, mode_t> ModesOf(const std::filesystem::path& root)
{
  std::map<std::string, mode_t> modes;
  struct stat st {};
  ::lstat(root.c_str(), &st);
  modes["."] = st.st_mode & 07777;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    ::lstat(entry.path().c_str(), &st);
    modes[std::filesystem::relative(entry.path(), root).string()] = st.st_mode & 07777;
  }
  return modes;
}
