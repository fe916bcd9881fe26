#pragma once
// The offer at start of the copies that programs no longer running left behind.

#include "RecoveryKeeper.h"
#include "RecoveryScan.h"

#include <string>
#include <string_view>

// What the offer needs of the windows.
class TRecoveryPrompter {
public:
  virtual ~TRecoveryPrompter() = default;
  // The question for one copy; true for Yes.
  virtual bool Ask(const TLeftCopy& copy) = 0;
  // Loads the copy's map, read whole from its slot, as Load loads a file. Throws EInOutError with
  // the load's message when the map does not decode; anything else thrown says nothing of the copy.
  virtual void Restore(const TLeftCopy& copy, std::string_view map) = 0;
  virtual void Report(const std::string& message) = 0;
};

// Each place left alone is reported once; then newest first: a copy whose map does not decode is
// reported and set aside for good, one that cannot be read now (at the scan or at the restore) is
// reported and left as it is for the next start, a record that cannot be used is reported and set
// aside and its map offered unnamed; No deletes a copy and asks about the next; Yes restores it,
// read through its slot, makes it the keeper's copy and leaves the rest for a later start. True
// when a map was restored.
bool OfferLeftCopies(TRecoveryKeeper& keeper, TRecoveryPrompter& prompter, const TSlotReader& read = ReadSlotFile);
