#pragma once
// One program's place among the recovery copies: a folder of its own holding the lock that shows
// the program still runs, the map and the map's record. Whoever holds the lock owns the slot.

#include <string>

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
  // 0 or the errno of the step that failed.
  static int Create(const std::string& folder, TRecoverySlot& slot);
  // The slot at path, locked for this program: 0, EWOULDBLOCK while a running program holds it,
  // or the errno of the step that failed.
  static int Lock(const std::string& path, TRecoverySlot& slot);
  // Whether a slot's folder name is one the copies are looked for in: not one being made, not one
  // set aside.
  static bool IsSlotName(const std::string& name);

  bool Held() const { return LockFd >= 0; }
  // Whether the slot's folder is still there as a folder; someone may have taken it away.
  bool StillThere() const;
  const std::string& Path() const { return Folder; }
  std::string MapPath() const;
  std::string RecordPath() const;

  // The copy goes, the record first so no half is ever offered; the slot stays held. 0 or the
  // errno of the first removal that failed.
  int RemoveCopy();
  // The whole slot goes and its lock with it.
  void Delete();
  // Renamed with the damaged suffix and let go; 0 or the errno of the rename.
  int SetAside();
  void Release();

private:
  std::string Folder;
  int LockFd = -1;
};
