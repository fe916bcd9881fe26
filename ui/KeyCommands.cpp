/*
 * Turns key presses and releases in the program's own windows into editor commands through one
 * application-wide event filter. eventFilter screens each key event. HeldKey then sees both
 * presses and releases of Space, Ctrl and Shift. Run sees presses only and dispatches by the exact
 * modifier set: Ctrl+Shift, Ctrl+Alt, Ctrl alone, then F3, the block keys, the level keys and the
 * plain letters. Every command runs inside Form1.Guarded with the window it was typed in, and a
 * key that ran one is swallowed, so no widget sees it.
 */
#include "KeyCommands.h"

#include "LevelEdit.h"
#include "LevelWords.h"
#include "PointSizes.h"
#include "Unit1.h"
#include "UnitEdit.h"
#include "UnitMap.h"
#include "UnitTerrain3D.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Shift with a level key steps by this many instead of one.
constexpr int BigLevelStep = 10;

// Keys aimed at these, or pressed while one of them has the focus, pass through untouched, so
// typing + or S into a spin box edits it instead of running a command.
bool IsTextField(const QWidget* widget)
{
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

} // namespace

// Parented to form1, so it goes away with the main window; installed on the application, so it
// sees each widget's key events before the widget does.
TKeyCommands::TKeyCommands(TForm1& form1) : QObject(&form1), Form1(form1)
{
  qApp->installEventFilter(this);
}

// Only widgets whose top-level window is one of the program's own count; dialogs and other windows
// keep their keys.
bool TKeyCommands::IsOurs(const QWidget* widget) const
{
  if (!widget)
    return false;
  const QWidget* window = widget->window();
  return window == &Form1 || window == Form1.FormMap || window == Form1.FormEdit ||
         (Form1.FormTerrain3D && window == Form1.FormTerrain3D);
}

// Returning true swallows the event; false lets it reach its target as usual.
bool TKeyCommands::eventFilter(QObject* watched, QEvent* event)
{
  const bool press = event->type() == QEvent::KeyPress;
  if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType())
    return false;
  auto* widget = static_cast<QWidget*>(watched);
  // An open modal box or popup, or a text field as the target or the focus, keeps every key.
  if (!IsOurs(widget) || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
      IsTextField(widget) || IsTextField(QApplication::focusWidget()))
    return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  bool ran = false;
  QWidget* window = widget->window();
  // The 3D view takes only F3 of these; its own keys move its camera.
  if (window == Form1.FormTerrain3D) {
    // Releases and every key but F3 return false here, so they reach the 3D view's own camera
    // handling.
    Form1.Guarded([&] { ran = press && ToggleTerrain3D(key, window); }, window);
    return ran;
  }
  // HeldKey comes first and also sees releases; for Space it returns true, which skips Run.
  Form1.Guarded([&] { ran = HeldKey(key, press) || (press && Run(key, window)); }, window);
  return ran;
}

// The modifier is added on a press and removed on a release, whatever key.modifiers() reports for
// the key's own event, so the outline gets the state after the event; returning false lets the key
// go on.
bool TKeyCommands::HeldKey(const QKeyEvent& key, bool press)
{
  // The modifier keys change what the pencil's outline shows, and are left to others as well.
  const auto changed = [&](Qt::KeyboardModifier modifier) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    Form1.FormEdit->RefreshOutline(press ? mods | modifier : mods & ~modifier);
    return false;
  };
  switch (key.key()) {
  case Qt::Key_Space:
    if (!key.isAutoRepeat())
      Form1.FormEdit->SetPanKey(press);
    return true;
  case Qt::Key_Control: return changed(Qt::ControlModifier);
  case Qt::Key_Shift: return changed(Qt::ShiftModifier);
  default: return false;
  }
}

bool TKeyCommands::ToggleTerrain3D(const QKeyEvent& key, QWidget* window)
{
  // The keypad bit is the only modifier allowed; without a 3D window F3 passes on.
  if (key.key() != Qt::Key_F3 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !Form1.FormTerrain3D)
    return false;
  Form1.FormTerrain3D->Toggle(window);
  return true;
}

bool TKeyCommands::Run(const QKeyEvent& key, QWidget* window)
{
  // The keypad's keys count as the main ones; Shift is part of the level keys.
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  // Matches are exact: Ctrl+Shift+Alt, for example, fits none of these and is turned away by the
  // tests below.
  if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
    return RunMapTransform(key);
  if (mods == (Qt::ControlModifier | Qt::AltModifier))
    return RunShiftOrResize(key);
  if (mods == Qt::ControlModifier) {
    switch (key.key()) {
    case Qt::Key_N: Form1.N2Click(); return true;
    case Qt::Key_G: Form1.N15Click(); return true;
    case Qt::Key_E: Form1.N16Click(); return true;
    case Qt::Key_O: Form1.N3Click(); return true;
    case Qt::Key_S: Form1.N5Click(); return true;
    case Qt::Key_Q: Form1.N7Click(); return true;
    case Qt::Key_C: Form1.FormEdit->CopySelection(); return true;
    case Qt::Key_X: Form1.FormEdit->CutSelection(); return true;
    case Qt::Key_V: Form1.FormEdit->PasteBlock(); return true;
    // Key_Plus comes from the keypad's plus, whose keypad bit was masked off above; the main row
    // gives Key_Equal.
    case Qt::Key_Equal:
    case Qt::Key_Plus: Form1.FormEdit->ZoomIn(); return true;
    case Qt::Key_Minus: Form1.FormEdit->ZoomOut(); return true;
    case Qt::Key_0: Form1.FormEdit->ZoomReset(); return true;
    default: return false;
    }
  }
  if (ToggleTerrain3D(key, window))
    return true;
  if (RunBlockKey(key, mods))
    return true;
  const bool shift = mods == Qt::ShiftModifier;
  if (mods != Qt::NoModifier && !shift)
    return false;
  switch (key.key()) {
  case Qt::Key_Equal:
  // With Shift, the same keys report Key_Plus and Key_Underscore on common layouts, so both are
  // listed: Shift with = asks for +10, the keypad's plus for +1.
  case Qt::Key_Plus: StepLevel(shift ? BigLevelStep : 1); return true;
  case Qt::Key_Minus:
  case Qt::Key_Underscore: StepLevel(shift ? -BigLevelStep : -1); return true;
  default: break;
  }
  if (shift)
    return false;
  switch (key.key()) {
  case Qt::Key_BracketLeft: StepPointSize(SmallerPointSize(Form1.State.PointSize)); return true;
  case Qt::Key_BracketRight: StepPointSize(LargerPointSize(Form1.State.PointSize)); return true;
  // The toolbar buttons are clicked, so the surface type changes through their own handling, as it
  // would with the mouse.
  case Qt::Key_1: Form1.ToolButtonNt->click(); return true;
  case Qt::Key_2: Form1.ToolButtonWt->click(); return true;
  case Qt::Key_3: Form1.ToolButtonld->click(); return true;
  case Qt::Key_4: Form1.ToolButtonMn->click(); return true;
  case Qt::Key_P: SelectMode(TPencilMode::Pencil); return true;
  case Qt::Key_S: SelectMode(TPencilMode::Smooth); return true;
  case Qt::Key_R: SelectMode(TPencilMode::Raise); return true;
  case Qt::Key_L: SelectMode(TPencilMode::Lower); return true;
  case Qt::Key_F: SelectMode(TPencilMode::Level); return true;
  case Qt::Key_E: SelectMode(TPencilMode::Erode); return true;
  case Qt::Key_H: ToggleRelief(); return true;
  case Qt::Key_M: SelectMode(TPencilMode::Select); return true;
  case Qt::Key_K: Form1.FormEdit->CycleMirror(); return true;
  default: return false;
  }
}

bool TKeyCommands::RunMapTransform(const QKeyEvent& key)
{
  TBlockTransform transform{};
  switch (key.key()) {
  case Qt::Key_X: transform = TBlockTransform::FlipX; break;
  case Qt::Key_Y: transform = TBlockTransform::FlipY; break;
  case Qt::Key_R: transform = TBlockTransform::TurnClockwise; break;
  case Qt::Key_L: transform = TBlockTransform::TurnCounterClockwise; break;
  default: return false;
  }
  // A held key flips or turns once.
  if (!key.isAutoRepeat())
    Form1.FormEdit->TransformMap(transform);
  return true;
}

// Arrows act on every auto-repeat, so a held arrow keeps shifting; the size keys act once.
bool TKeyCommands::RunShiftOrResize(const QKeyEvent& key)
{
  switch (key.key()) {
  case Qt::Key_Left: Form1.FormEdit->ShiftMap(-1, 0); return true;
  case Qt::Key_Right: Form1.FormEdit->ShiftMap(1, 0); return true;
  case Qt::Key_Up: Form1.FormEdit->ShiftMap(0, -1); return true;
  case Qt::Key_Down: Form1.FormEdit->ShiftMap(0, 1); return true;
  case Qt::Key_1:
  case Qt::Key_2:
  case Qt::Key_3:
    // Qt's digit key codes run in order, so key - Key_1 gives 0, 1 or 2 for the keys 1, 2 and 3.
    if (!key.isAutoRepeat())
      Form1.FormEdit->ResizeMap(key.key() - Qt::Key_1);
    return true;
  default: return false;
  }
}

bool TKeyCommands::RunBlockKey(const QKeyEvent& key, Qt::KeyboardModifiers mods)
{
  TFormEdit& edit = *Form1.FormEdit;
  if (mods == Qt::ShiftModifier) {
    if (key.key() != Qt::Key_Z || !edit.Floating)
      return false;
    edit.TurnFloating(TBlockTransform::TurnCounterClockwise);
    return true;
  }
  if (mods != Qt::NoModifier)
    return false;
  switch (key.key()) {
  case Qt::Key_Delete: edit.DeleteSelection(); return true;
  // Escape is swallowed only when DropFloatingOrSelection returns true.
  case Qt::Key_Escape: return edit.DropFloatingOrSelection();
  default: break;
  }
  // X, Y and Z belong to the floating block alone.
  if (!edit.Floating)
    return false;
  switch (key.key()) {
  case Qt::Key_X: edit.TurnFloating(TBlockTransform::FlipX); return true;
  case Qt::Key_Y: edit.TurnFloating(TBlockTransform::FlipY); return true;
  case Qt::Key_Z: edit.TurnFloating(TBlockTransform::TurnClockwise); return true;
  default: return false;
  }
}

void TKeyCommands::StepLevel(int steps)
{
  // The empty type has no level to change.
  if (Form1.State.SurfaceType == stNt)
    return;
  // The new level goes through the toolbar's spin box, starting from State.Level and brought into
  // range by ClampLevel; level 5 with Shift+- asks for -5 before the clamp.
  Form1.SpinEdit1->setValue(ClampLevel(Form1.State.Level + steps));
}

void TKeyCommands::SelectMode(TPencilMode mode)
{
  if (mode != TPencilMode::Select)
    Form1.FormEdit->LeaveSelectMode();
  Form1.State.Mode = mode;
  Form1.FormMap->SetPanelText(4, PencilModeWord(mode));
}

void TKeyCommands::ToggleRelief()
{
  TFormMap& overview = *Form1.FormMap;
  // The overview owns the shading and is switched first, so the editor reads the new state and
  // borrows its Relief(), or gets null and goes back to plain colours.
  overview.ShowRelief(!overview.ReliefShown());
  Form1.FormEdit->ShowRelief(overview.ReliefShown() ? &overview.Relief() : nullptr);
}

void TKeyCommands::StepPointSize(int size)
{
  Form1.PointSizeClick(size);
  // The pointer may rest on the grid: its outline takes the new size at once.
  Form1.FormEdit->RefreshOutline(QGuiApplication::keyboardModifiers());
}
