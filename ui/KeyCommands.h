#pragma once
// The editor's keys, taken in all three of the program's windows: the pencil size, the surface
// type, the level, the pencil's mode, zoom, pan, relief shading, the selection, the clipboard and
// the floating block, the whole-map transforms, the mirror, New, Load, Save and Exit, and F3 for
// the 3D view (which takes F3 alone of them). Never while a text field has the focus (it keeps
// what is typed) or a modal box is up, and never shown in the menus.

#include "PencilMode.h"

#include <QObject>

class QKeyEvent;
class QWidget;
class TForm1;

class TKeyCommands : public QObject {
public:
  // Watches the application's key presses for the windows of form1.
  explicit TKeyCommands(TForm1& form1);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TForm1& Form1;
  bool IsOurs(const QWidget* widget) const;
  // True when the key was one of the commands; window is where it was typed.
  bool Run(const QKeyEvent& key, QWidget* window);
  // F3 shows or hides the 3D view, from any of the windows and from the view itself.
  bool ToggleTerrain3D(const QKeyEvent& key, QWidget* window);
  // Ctrl+Shift+X, Y, R, L; Ctrl+Alt+arrows and 1, 2, 3; the keys of the selection and the
  // floating block.
  bool RunMapTransform(const QKeyEvent& key);
  bool RunShiftOrResize(const QKeyEvent& key);
  bool RunBlockKey(const QKeyEvent& key, Qt::KeyboardModifiers mods);
  // Keys whose holding matters (Space pans, Ctrl and Shift change the outline), pressed or let go.
  bool HeldKey(const QKeyEvent& key, bool press);
  void ToggleRelief();
  void StepPointSize(int size);
  void StepLevel(int steps);
  void SelectMode(TPencilMode mode);
};
