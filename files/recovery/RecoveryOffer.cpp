#include "RecoveryOffer.h"

#include <exception>

namespace {

void SetAside(TLeftCopy& copy, TRecoveryPrompter& prompter, const std::string& message)
{
  prompter.Report(message);
  copy.Slot.SetAside();
}

} // namespace

bool OfferLeftCopies(TRecoveryKeeper& keeper, TRecoveryPrompter& prompter, const TSlotReader& read)
{
  TLeftCopies left = FindLeftCopies(keeper.Folder(), read);
  for (const std::string& message : left.Skipped)
    prompter.Report(message);
  // Said once here; the keeper's writes there would only say it again.
  if (left.FolderRefused)
    keeper.FailureShown();
  for (TLeftCopy& copy : left.Copies) {
    if (copy.State == TCopyState::Unreadable) {
      prompter.Report(copy.Fault);
      copy.Slot.Release();
      continue;
    }
    if (copy.State == TCopyState::Damaged) {
      SetAside(copy, prompter, copy.Fault);
      continue;
    }
    if (!prompter.Ask(copy)) {
      copy.Slot.Delete();
      continue;
    }
    try {
      prompter.Restore(copy);
    } catch (const std::exception& e) {
      // Changed since it was checked; the document is as it was.
      SetAside(copy, prompter, e.what());
      continue;
    }
    keeper.Adopt(std::move(copy));
    // The copies not offered are let go with the vector, for a later start.
    return true;
  }
  return false;
}
