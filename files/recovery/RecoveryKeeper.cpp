#include "RecoveryKeeper.h"

#include "AtomicFile.h"
#include "FileError.h"
#include "MapFile.h"
#include "RecoveryMapFile.h"

#include <utility>

TRecoveryKeeper::TRecoveryKeeper(std::string folder, const TMapDocument& doc, const TMapEditor& editor,
                                 const TRecoveryClock& clock)
  : RecoveryFolder(std::move(folder)), Doc(doc), Editor(editor), Clock(clock)
{
}

void TRecoveryKeeper::Changed()
{
  if (!Unsaved()) {
    Due.reset();
    Remove();
    return;
  }
  LastChange = Clock.WallNow();
  if (Editor.StrokeHeld())
    Due.reset();
  else
    Due = Clock.Now() + QuietSpell;
}

void TRecoveryKeeper::WriteIfDue()
{
  if (!Due || Clock.Now() < *Due)
    return;
  Due.reset();
  if (Unsaved() && !Editor.StrokeHeld())
    Outcome(Write());
}

std::optional<std::string> TRecoveryKeeper::TakeReport()
{
  return std::exchange(Report, std::nullopt);
}

void TRecoveryKeeper::Adopt(TLeftCopy&& copy)
{
  if (Slot.Held())
    Slot.Delete();
  Slot = std::move(copy.Slot);
  Written = copy.Record;
  OnDisk = true;
  LastChange = copy.Changed;
  Due.reset();
}

void TRecoveryKeeper::EndRun()
{
  Due.reset();
  if (Unsaved()) {
    Outcome(Write());
    Slot.Release();
  } else if (Slot.Held()) {
    Slot.Delete();
  }
  OnDisk = false;
}

int TRecoveryKeeper::Write()
{
  // A map without a size has no file to write.
  if (MapSizeIndexForSide(Doc.MapSize) < 0)
    return 0;
  int error = WriteInSlot();
  if (error != 0 && Slot.Held() && !Slot.StillThere()) {
    // The slot was taken away: the copy goes to a new one.
    Slot.Release();
    OnDisk = false;
    error = WriteInSlot();
  }
  return error;
}

int TRecoveryKeeper::WriteInSlot()
{
  if (!Slot.Held())
    if (const int error = TRecoverySlot::Create(RecoveryFolder, Slot); error != 0)
      return error;
  if (const int error = WriteRecoveryMap(Slot.MapPath(), EncodeMapFile(Doc), LastChange); error != 0)
    return error;
  // The record follows its map: a copy cut short between the two is a map without a record, which
  // is never offered.
  const TRecoveryRecord record{Doc.CurrentFileName, Doc.MapSize};
  if (!OnDisk || record != Written) {
    OnDisk = false;
    if (const int error = ReplaceFileContents(Slot.RecordPath(), FormatRecoveryRecord(record)); error != 0)
      return error;
  }
  Written = record;
  OnDisk = true;
  return 0;
}

void TRecoveryKeeper::Remove()
{
  OnDisk = false;
  if (!Slot.Held())
    return;
  // Taken away with whatever it held.
  if (!Slot.StillThere()) {
    Slot.Release();
    return;
  }
  if (const int error = Slot.RemoveCopy(); error != 0)
    Outcome(error);
}

void TRecoveryKeeper::Outcome(int error)
{
  if (error == 0) {
    FailureReported = false;
    return;
  }
  if (FailureReported)
    return;
  FailureReported = true;
  Report = "Cannot keep a recovery copy in \"" + RecoveryFolder + "\". " + SystemErrorText(error);
}
