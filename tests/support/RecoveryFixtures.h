#pragma once
// A clock the tests move by hand, maps to keep copies of, copies left behind as a program that
// died leaves them, written file by file without the keeper, and a user answering the offer.

#include "DocumentOverview.h"
#include "MapDocument.h"
#include "MapFile.h"
#include "RecoveryClock.h"
#include "RecoveryMapFile.h"
#include "RecoveryOffer.h"
#include "RecoveryRecord.h"
#include "RecoverySlot.h"
#include "ScratchDir.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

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

// Everything under root, as ls -l would show it and the bytes of every file, links not followed.
inline std::map<std::string, std::string> TreeOf(const std::filesystem::path& root)
{
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    std::string state = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " +
                        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode))
      state += " -> " + std::filesystem::read_symlink(entry.path()).string();
    else if (S_ISREG(st.st_mode))
      state += " " + ReadFile(entry.path());
    tree[std::filesystem::relative(entry.path(), root).string()] = state;
  }
  return tree;
}

// Answers the offer as a test script says, loads what it restores as the windows do, and records
// what it saw.
class TScriptedPrompter : public TRecoveryPrompter {
public:
  std::vector<bool> Answers;
  std::vector<std::string> Asked;
  std::vector<TRecoveryRecord> AskedRecords;
  std::vector<std::string> Restored;
  std::vector<std::string> Reports;
  std::vector<std::string> RestoredMaps;
  // Run instead of the load, to throw what a load may throw.
  std::function<void()> RestoreThrows;
  // Run before the answer, with the slot's path.
  std::function<void(const std::filesystem::path& slot)> WhileAsked;

  bool Ask(const TLeftCopy& copy) override
  {
    if (WhileAsked)
      WhileAsked(copy.Slot.Path());
    Asked.push_back(std::filesystem::path(copy.Slot.Path()).filename().string());
    AskedRecords.push_back(copy.Record);
    const bool answer = Asked.size() <= Answers.size() && Answers[Asked.size() - 1];
    return answer;
  }
  void Restore(const TLeftCopy& copy, std::string_view map) override
  {
    if (RestoreThrows)
      RestoreThrows();
    TMapDocument doc;
    TDocumentOverview overview(doc, ColorBlack, ColorBlack);
    LoadMapBytes(doc, overview, map);
    Restored.push_back(std::filesystem::path(copy.Slot.Path()).filename().string());
    RestoredMaps.emplace_back(map);
  }
  void Report(const std::string& message) override { Reports.push_back(message); }
};
