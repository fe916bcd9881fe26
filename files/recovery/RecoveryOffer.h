#pragma once
// The offer at start of the copies that programs no longer running left behind.

#include "RecoveryKeeper.h"
#include "RecoveryScan.h"

#include <string>

// What the offer needs of the windows.
class TRecoveryPrompter {
public:
  virtual ~TRecoveryPrompter() = default;
  // The question for one copy; true for Yes.
  virtual bool Ask(const TLeftCopy& copy) = 0;
  // Loads the copy's map as Load loads a file; throws with the load's message when it is refused.
  virtual void Restore(const TLeftCopy& copy) = 0;
  virtual void Report(const std::string& message) = 0;
};

// Each place left alone is reported once; then newest first: a copy that does not load is reported
// and set aside for good, one that cannot be read now is reported and left for the next start; No
// deletes a copy and asks about the next; Yes restores it, makes it the keeper's copy and leaves
// the rest for a later start. True when a map was restored.
bool OfferLeftCopies(TRecoveryKeeper& keeper, TRecoveryPrompter& prompter, const TSlotReader& read = ReadSlotFile);
