#pragma once
// The editor's keys, taken in all of the program's windows: the pencil size, the surface type, the
// level, the pencil's mode, New, Load, Save and Exit, and F3 for the 3D view. Never while a text
// field has the focus (it keeps what is typed) or a modal box is up, and never shown in the menus.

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
  void StepLevel(int steps);
  void SelectMode(TPencilMode mode);
};
