#pragma once
// The strokes that can be taken back and made again, oldest first, within a budget of steps and
// bytes that drops the oldest; and the saved point, the step at which the map is as last saved.

#include "StrokeRecord.h"

#include <cstddef>
#include <deque>

class TEditHistory {
public:
  static constexpr int MaxSteps = 1000;
  static constexpr std::size_t MaxBytes = std::size_t(64) << 20;

  explicit TEditHistory(int maxSteps = MaxSteps, std::size_t maxBytes = MaxBytes);

  // A stroke already painted becomes the newest step; the steps that were undone go. The newest
  // step is always kept, whatever the budget.
  void Push(TStroke stroke);
  // The step to take back (its cells to be written as before it), or null when none is left.
  const TStroke* Undo();
  // The step to make again (its cells to be written as after it), or null.
  const TStroke* Redo();
  // No steps; the present is the saved point, or no state is when saved is false.
  void Clear(bool saved = true);
  void MarkSaved() { Saved = Present; }
  bool AtSaved() const { return Saved == Present; }

  int UndoSteps() const { return Present; }
  int RedoSteps() const { return int(Steps.size()) - Present; }
  std::size_t HeldBytes() const { return Held; }

private:
  // Saved when the saved state left the history: undone and overwritten, or dropped as oldest.
  static constexpr int Unreachable = -1;
  int StepLimit;
  std::size_t ByteLimit;
  std::deque<TStroke> Steps;
  // Steps[0 .. Present) are done.
  int Present = 0;
  int Saved = 0;
  std::size_t Held = 0;
};
