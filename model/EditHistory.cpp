/*
 * Undo and redo only move Present across the deque; Push cuts the undone tail and trims the
 * oldest, shifting Saved with them.
 */
#include "EditHistory.h"

TEditHistory::TEditHistory(int maxSteps, std::size_t maxBytes) : StepLimit(maxSteps), ByteLimit(maxBytes) {}

void TEditHistory::Push(TStroke stroke)
{
  while (int(Steps.size()) > Present) {
    Held -= Steps.back().Bytes();
    Steps.pop_back();
  }
  // The saved state was among the undone steps just cut.
  if (Saved > Present)
    Saved = Unreachable;
  Held += stroke.Bytes();
  Steps.push_back(std::move(stroke));
  ++Present;
  // A size above 1 keeps the new step; each dropped oldest step moves Saved one earlier.
  while (Steps.size() > 1 && (int(Steps.size()) > StepLimit || Held > ByteLimit)) {
    Held -= Steps.front().Bytes();
    Steps.pop_front();
    --Present;
    Saved = Saved > 0 ? Saved - 1 : Unreachable;
  }
}

const TStroke* TEditHistory::Undo()
{
  if (Present == 0)
    return nullptr;
  return &Steps[std::size_t(--Present)];
}

const TStroke* TEditHistory::Redo()
{
  if (Present == int(Steps.size()))
    return nullptr;
  return &Steps[std::size_t(Present++)];
}

void TEditHistory::Clear(bool saved)
{
  Steps.clear();
  Present = 0;
  Held = 0;
  Saved = saved ? 0 : Unreachable;
}
