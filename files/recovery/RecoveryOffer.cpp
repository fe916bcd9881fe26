#include "RecoveryOffer.h"

#include "FileErrors.h"
#include "FileMessages.h"

#include <exception>
#include <new>

namespace {

void SetAside(TLeftCopy& copy, TRecoveryPrompter& prompter, const std::string& message)
{
  prompter.Report(message);
  copy.Slot.SetAside();
}

// Said and left as it is, for the next start.
void LeaveForLater(TLeftCopy& copy, TRecoveryPrompter& prompter, const std::string& reason)
{
  prompter.Report(UnreadableCopyMessage(copy, reason));
  copy.Slot.Release();
}

enum class TRestored { Yes, Damaged, NotNow };

TRestored Restore(TLeftCopy& copy, TRecoveryPrompter& prompter, const TSlotReader& read)
{
  std::string map;
  const int error = read(copy.Slot.Descriptor(), TRecoverySlot::MapName, MaxRecoveryMapBytes, map);
  if (error != 0) {
    const std::string reason = OpenErrorText(copy.Slot.MapPath(), error);
    if (!SaysNothingOfTheCopy(error)) {
      SetAside(copy, prompter, reason);
      return TRestored::Damaged;
    }
    LeaveForLater(copy, prompter, reason);
    return TRestored::NotNow;
  }
  try {
    prompter.Restore(copy, map);
    return TRestored::Yes;
  } catch (const EInOutError& e) {
    // Changed since it was checked; the document is as it was.
    SetAside(copy, prompter, e.what());
    return TRestored::Damaged;
  } catch (const std::bad_alloc&) {
    LeaveForLater(copy, prompter, OpenErrorText(copy.Slot.MapPath(), ENOMEM));
  } catch (const std::exception& e) {
    LeaveForLater(copy, prompter, e.what());
  }
  return TRestored::NotNow;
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
    if (!copy.RecordFault.empty()) {
      prompter.Report(copy.RecordFault);
      copy.Slot.SetRecordAside();
    }
    if (!prompter.Ask(copy)) {
      copy.Slot.Delete();
      continue;
    }
    if (Restore(copy, prompter, read) != TRestored::Yes)
      continue;
    keeper.Adopt(std::move(copy));
    // The copies not offered are let go with the vector, for a later start.
    return true;
  }
  return false;
}
