#pragma once
// One program's place among the recovery copies: a folder of its own holding the lock that shows
// the program still runs, the map and the map's record. Whoever holds the lock owns the slot. The
// slot is held by descriptor, opened without following a link once checked, and every step inside
// it is taken relative to that descriptor.

#include <string>
#include <string_view>
#include <sys/types.h>

class TRecoverySlot {
public:
  static constexpr const char* MapName = "map.png";
  static constexpr const char* RecordName = "record";
  static constexpr const char* LockName = "lock";
  // What a slot whose copy did not load is renamed with, so it is never offered again.
  static constexpr const char* DamagedSuffix = ".damaged";

  TRecoverySlot() = default;
  // The lock is released; the files stay.
  ~TRecoverySlot();
  TRecoverySlot(TRecoverySlot&& other) noexcept;
  TRecoverySlot& operator=(TRecoverySlot&& other) noexcept;
  TRecoverySlot(const TRecoverySlot&) = delete;
  TRecoverySlot& operator=(const TRecoverySlot&) = delete;

  // A new empty slot in folder, made private with its missing parents, locked for this program:
  // 0, a trust error (RecoveryTrust.h) when the folder is not the user's alone, or the errno of
  // the step that failed.
  static int Create(const std::string& folder, TRecoverySlot& slot);
  // The slot name in the open recovery folder folderFd (whose path is folder), checked and locked
  // for this program: 0, EWOULDBLOCK while a running program holds it, a trust error for the slot
  // or one of its files (whose path is left in culprit), or the errno of the step that failed.
  static int Lock(int folderFd, const std::string& folder, const std::string& name, TRecoverySlot& slot,
                  std::string& culprit);
  // Whether a slot's folder name is one the copies are looked for in: not one being made, not one
  // set aside.
  static bool IsSlotName(const std::string& name);

  bool Held() const { return LockFd >= 0; }
  // Whether the slot's name still names the folder held; someone may have taken it away.
  bool StillThere() const;
  const std::string& Path() const { return Folder; }
  std::string MapPath() const;
  std::string RecordPath() const;
  // The slot's folder, for reads relative to it; -1 when not held.
  int Descriptor() const { return SlotFd; }

  // Replaces the slot's file name with bytes through the atomic replace: 0 or the error.
  int ReplaceFile(const char* name, std::string_view bytes) const;
  // 0 when the file is gone or was never there, else the errno.
  int RemoveFile(const char* name) const;
  // The whole slot goes and its lock with it.
  void Delete();
  // Renamed with the damaged suffix and let go; 0 or the errno of the rename.
  int SetAside();
  // The record alone is renamed with the damaged suffix, in the slot; 0 or the errno.
  int SetRecordAside() const;
  void Release();

private:
  std::string Folder;
  std::string Name;
  int FolderFd = -1;
  int SlotFd = -1;
  int LockFd = -1;

  static int RenameAside(int folderFd, const std::string& name);
  void RemoveEntries() const;
};
