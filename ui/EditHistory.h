#pragma once
// The strokes that can be taken back and made again, on Qt's undo stack, within a budget of steps
// and bytes that drops the oldest first; and whether the map is in the state last saved.

#include "StrokeRecord.h"

#include <QUndoStack>

#include <cstddef>
#include <functional>

class TEditHistory {
public:
  static constexpr int MaxSteps = 1000;
  static constexpr std::size_t MaxBytes = std::size_t(64) << 20;

  // apply writes a stroke's cells as they were before it or after it.
  using TApply = std::function<void(const TStroke&, TStrokeSide)>;

  explicit TEditHistory(TApply apply, int maxSteps = MaxSteps, std::size_t maxBytes = MaxBytes);
  ~TEditHistory();

  // Called after every change of the current step, saved or not.
  std::function<void()> OnChanged;

  // A stroke already painted becomes the newest step; the steps that were undone go.
  void Push(TStroke stroke);
  // False when there is no step left to take back or make again.
  bool Undo();
  bool Redo();
  // A fresh history whose present state counts as saved.
  void Clear();
  void MarkSaved();
  bool AtSaved() const { return Stack.isClean(); }
  int UndoSteps() const { return Stack.index() - DroppedSteps; }
  std::size_t HeldBytes() const { return Held; }

private:
  friend class TStrokeCommand;
  TApply Apply;
  std::size_t Budget;
  QUndoStack Stack;
  std::size_t Held = 0;
  // The oldest commands whose strokes went to keep within the budget: undo stops above them.
  // QUndoStack trims only by count, and only its own limit.
  int DroppedSteps = 0;
};
