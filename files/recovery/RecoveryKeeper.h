#pragma once
// This run's recovery copy of the map in the editor: written a quiet spell after the last change
// with no stroke held, and under steady work at the end of the first stroke that ends the longest
// wait or more after the oldest change not yet in a copy; removed once the map is at its saved
// point or gone. A write that fails is tried again a quiet spell later for as long as the map is
// unsaved. The first failure is reported once, later ones are not; the first write that succeeds
// after it is reported once too.

#include "MapDocument.h"
#include "MapEditor.h"
#include "RecoveryClock.h"
#include "RecoveryRecord.h"
#include "RecoveryScan.h"
#include "RecoverySlot.h"

#include <chrono>
#include <optional>
#include <string>

class TRecoveryKeeper {
public:
  using TSteadyTime = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds QuietSpell{2000};
  // The most work a copy lags behind, short of a stroke still held.
  static constexpr std::chrono::milliseconds LongestWait{10000};

  TRecoveryKeeper(std::string folder, const TMapDocument& doc, const TMapEditor& editor,
                  const TRecoveryClock& clock = SystemRecoveryClock());

  // The recovery folder, where every program keeps its slot.
  const std::string& Folder() const { return RecoveryFolder; }

  // The editing core reported a change: a write waits for a new quiet spell, or none once the
  // longest wait is over, none waits while a stroke is held, and a map at its saved point or gone
  // takes its copy with it.
  void Changed();
  // When the write waiting is due; nothing when none waits.
  std::optional<TSteadyTime> WriteDue() const { return Due; }
  // Writes the copy once its quiet spell is over.
  void WriteIfDue();
  // The message for the user after a failure, or after the first success since, taken once.
  std::optional<std::string> TakeReport();
  bool HasReport() const { return Report.has_value(); }
  // The report waiting is good news (copies are kept again), not a failure.
  bool ReportIsGood() const { return ReportGood; }
  // A failure with the folder was shown to the user another way: the next ones are not reported.
  void FailureShown() { FailureReported = true; }

  // A copy an earlier run left, just restored: it is this run's copy from now on, as it stands.
  void Adopt(TLeftCopy&& copy);
  // The normal end of the run: the copy and the slot go, unless the map is still unsaved, when
  // the copy is brought up to date and kept.
  void EndRun();

  // The slot this run keeps its copy in; empty before the first write or adoption.
  const std::string& SlotPath() const { return Slot.Path(); }
  bool CopyOnDisk() const { return MapOnDisk; }

private:
  std::string RecoveryFolder;
  const TMapDocument& Doc;
  const TMapEditor& Editor;
  const TRecoveryClock& Clock;
  TRecoverySlot Slot;
  std::optional<TSteadyTime> Due;
  // The oldest change no copy holds yet.
  std::optional<TSteadyTime> OldestUnwritten;
  std::chrono::system_clock::time_point LastChange;
  // The record in the slot, which outlives its map's removal at a save so that the next write is
  // the map alone.
  std::optional<TRecoveryRecord> RecordOnDisk;
  bool MapOnDisk = false;
  bool FailureReported = false;
  bool ReportGood = false;
  std::optional<std::string> Report;

  bool Unsaved() const { return Editor.HasMap() && !Editor.AtSavedPoint(); }
  int Write();
  int WriteInSlot();
  void Remove();
  void Outcome(int error);
};
