#pragma once
// The recovery copies that programs no longer running left behind, each locked for this program
// while it is offered, so no other program offers it meanwhile.

#include "RecoveryRecord.h"
#include "RecoverySlot.h"

#include <chrono>
#include <string>
#include <vector>

struct TLeftCopy {
  TRecoverySlot Slot;
  TRecoveryRecord Record;
  // The time of the map's last change, which its copy carries as its modification time.
  std::chrono::system_clock::time_point Changed;
  // Why the copy cannot be offered, as the user reads it: the map load's message, or what is wrong
  // with the record. Empty for a copy that loads.
  std::string Fault;
};

// The copies in folder whose programs no longer run, newest first, each one's map loaded once to
// find its fault. Slots that hold nothing to offer (nothing at all, or a map whose record was never
// written) are deleted on the way. Nothing when the folder is missing.
std::vector<TLeftCopy> FindLeftCopies(const std::string& folder);

