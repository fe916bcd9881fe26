#include "RecoveryOffer.h"

#include <exception>

namespace {

void SetAside(TLeftCopy& copy, TRecoveryPrompter& prompter, const std::string& message)
{
  prompter.Report(message);
  copy.Slot.SetAside();
}

} // namespace

bool OfferLeftCopies(TRecoveryKeeper& keeper, TRecoveryPrompter& prompter)
{
  std::vector<TLeftCopy> copies = FindLeftCopies(keeper.Folder());
  for (TLeftCopy& copy : copies) {
    if (!copy.Fault.empty()) {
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
