#include "EditHistory.h"

#include <QUndoCommand>

// One stroke on the stack. It is pushed after it was painted, so its first redo does nothing.
class TStrokeCommand : public QUndoCommand {
public:
  TStrokeCommand(TEditHistory& history, TStroke stroke)
    : History(history), Stroke(std::move(stroke)), Bytes(Stroke.Bytes())
  {
    History.Held += Bytes;
  }
  ~TStrokeCommand() override { History.Held -= Bytes; }

  void undo() override { History.Apply(Stroke, TStrokeSide::Before); }
  void redo() override
  {
    if (Painted)
      History.Apply(Stroke, TStrokeSide::After);
    Painted = true;
  }
  void Drop()
  {
    History.Held -= Bytes;
    Bytes = 0;
    Stroke = TStroke();
  }

private:
  TEditHistory& History;
  TStroke Stroke;
  std::size_t Bytes;
  bool Painted = false;
};

TEditHistory::TEditHistory(TApply apply, int maxSteps, std::size_t maxBytes) : Apply(std::move(apply)), Budget(maxBytes)
{
  Stack.setUndoLimit(maxSteps);
  const auto changed = [this] {
    if (OnChanged)
      OnChanged();
  };
  QObject::connect(&Stack, &QUndoStack::indexChanged, changed);
  QObject::connect(&Stack, &QUndoStack::cleanChanged, changed);
}

TEditHistory::~TEditHistory()
{
  // The commands reach back into this object while they go.
  QObject::disconnect(&Stack, nullptr, nullptr, nullptr);
  Stack.clear();
}

void TEditHistory::Push(TStroke stroke)
{
  const int before = Stack.index();
  Stack.push(new TStrokeCommand(*this, std::move(stroke)));
  // Steps the stack's own limit took from the front.
  const int trimmed = before + 1 - Stack.index();
  DroppedSteps = std::max(0, DroppedSteps - trimmed);
  while (Held > Budget && DroppedSteps < Stack.index() - 1) {
    // The stack hands its commands out read-only; they are ours to empty.
    auto* oldest = static_cast<TStrokeCommand*>(const_cast<QUndoCommand*>(Stack.command(DroppedSteps)));
    oldest->Drop();
    ++DroppedSteps;
  }
}

bool TEditHistory::Undo()
{
  if (Stack.index() <= DroppedSteps)
    return false;
  Stack.undo();
  return true;
}

bool TEditHistory::Redo()
{
  if (!Stack.canRedo())
    return false;
  Stack.redo();
  return true;
}

void TEditHistory::Clear()
{
  Stack.clear();
  DroppedSteps = 0;
}

void TEditHistory::MarkSaved()
{
  Stack.setClean();
}
