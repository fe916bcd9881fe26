#include "RecoveryKeeper.h"

#include "MapFile.h"
#include "RecoveryMapFile.h"
#include "RecoveryTrust.h"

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
    OldestUnwritten.reset();
    Remove();
    return;
  }
  LastChange = Clock.WallNow();
  const TSteadyTime now = Clock.Now();
  if (!OldestUnwritten)
    OldestUnwritten = now;
  if (Editor.StrokeHeld())
    Due.reset();
  else if (now - *OldestUnwritten >= LongestWait)
    Due = now;
  else
    Due = now + QuietSpell;
}

void TRecoveryKeeper::WriteIfDue()
{
  if (!Due || Clock.Now() < *Due)
    return;
  Due.reset();
  if (!Unsaved() || Editor.StrokeHeld())
    return;
  const int error = Write();
  if (error == 0)
    OldestUnwritten.reset();
  else
    // A full disk or a folder in the way may be mended any moment: the work since is not to wait
    // for the next change.
    Due = Clock.Now() + QuietSpell;
  Outcome(error);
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
  RecordOnDisk = copy.RecordFound ? std::optional(copy.Record) : std::nullopt;
  MapOnDisk = true;
  LastChange = copy.Changed;
  Due.reset();
  OldestUnwritten.reset();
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
  MapOnDisk = false;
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
    error = WriteInSlot();
  }
  return error;
}

int TRecoveryKeeper::WriteInSlot()
{
  if (!Slot.Held()) {
    MapOnDisk = false;
    RecordOnDisk.reset();
    if (const int error = TRecoverySlot::Create(RecoveryFolder, Slot); error != 0)
      return error;
  }
  const TRecoveryRecord record{Doc.CurrentFileName, Doc.MapSize};
  // A record naming another map goes before the new map lands: a copy is offered under no name
  // rather than under one not its own.
  if (RecordOnDisk && *RecordOnDisk != record) {
    if (const int error = Slot.RemoveFile(TRecoverySlot::RecordName); error != 0)
      return error;
    RecordOnDisk.reset();
  }
  if (const int error = WriteRecoveryMap(Slot, EncodeMapFile(Doc), LastChange); error != 0)
    return error;
  MapOnDisk = true;
  if (!RecordOnDisk) {
    if (const int error = Slot.ReplaceFile(TRecoverySlot::RecordName, FormatRecoveryRecord(record)); error != 0)
      return error;
    RecordOnDisk = record;
  }
  return 0;
}

void TRecoveryKeeper::Remove()
{
  MapOnDisk = false;
  if (!Slot.Held())
    return;
  // Taken away with whatever it held.
  if (!Slot.StillThere()) {
    Slot.Release();
    return;
  }
  // The record stays for the next copy of the same map; without its map it offers nothing.
  if (const int error = Slot.RemoveFile(TRecoverySlot::MapName); error != 0)
    Outcome(error);
}

void TRecoveryKeeper::Outcome(int error)
{
  if (error == 0) {
    if (std::exchange(FailureReported, false)) {
      Report = "Recovery copies are kept again in \"" + RecoveryFolder + "\".";
      ReportGood = true;
    }
    return;
  }
  if (FailureReported)
    return;
  FailureReported = true;
  ReportGood = false;
  Report = "Cannot keep a recovery copy in \"" + RecoveryFolder + "\". " + RecoveryErrorText(error);
}
