#pragma once
// The recovery copies that programs no longer running left behind, each locked for this program
// while it is offered, so no other program offers it meanwhile. Only a folder, slot and files of
// the running user that nobody else may write are read.

#include "RecoveryRecord.h"
#include "RecoverySlot.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

enum class TCopyState {
  // Loads: offered.
  Sound,
  // Its map does not decode: reported and set aside for good.
  Damaged,
  // Could not be read for a reason that says nothing of the copy (no memory, no descriptors, a
  // failing disk): reported and left as it is for the next start.
  Unreadable,
};

struct TLeftCopy {
  TRecoverySlot Slot;
  // The record, or for a map whose record was never written or cannot be used the words of an
  // unnamed map.
  TRecoveryRecord Record;
  bool RecordFound = false;
  // Why the record there cannot be used; the map is offered unnamed and the record set aside.
  std::string RecordFault;
  // The time of the map's last change, which its copy carries as its modification time.
  std::chrono::system_clock::time_point Changed;
  TCopyState State = TCopyState::Sound;
  // What the user reads of a copy that is not sound.
  std::string Fault;
};

struct TLeftCopies {
  // Newest first.
  std::vector<TLeftCopy> Copies;
  // One message for each place left alone: another user's, a link, or one that cannot be read now.
  std::vector<std::string> Skipped;
  // The recovery folder itself is not to be used: nothing in it was read.
  bool FolderRefused = false;
};

// Far above any map this program writes (a 256 map that does not compress); a larger file is no copy.
constexpr std::size_t MaxRecoveryMapBytes = 16u << 20;

// Whether a failure to read a copy tells of the moment, not of the copy (no memory, no
// descriptors, a failing disk, a folder briefly closed): the copy may read whole at the next start.
bool SaysNothingOfTheCopy(int error);
// "The recovery copy "SLOT" cannot be read now; it is offered again at the next start. REASON"
std::string UnreadableCopyMessage(const TLeftCopy& copy, const std::string& reason);
std::string UnreadableCopyMessage(const std::string& slotPath, const std::string& reason);

// Reads the file name of the slot folder slotFd whole, up to limit bytes: 0 with bytes, EFBIG
// past the limit, else the error. Tests put one of their own in.
using TSlotReader = std::function<int(int slotFd, const char* name, std::size_t limit, std::string& bytes)>;
int ReadSlotFile(int slotFd, const char* name, std::size_t limit, std::string& bytes);

// Called with each slot's name between the folder's listing and the slot's lock; for tests.
using TScanStep = std::function<void(const std::string& name)>;

// The copies in folder whose programs no longer run, each one's map loaded once to find its fault.
// Slots that hold nothing to offer (nothing at all, or a record without its map) are deleted on
// the way. Nothing when the folder is missing.
TLeftCopies FindLeftCopies(const std::string& folder, const TSlotReader& read = ReadSlotFile,
                           const TScanStep& beforeLock = nullptr);
