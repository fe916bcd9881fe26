#pragma once
// The command table made live: one action per command, its items in the tool window's menus and
// its keys as shortcuts in the windows they belong to, each enabled and checked as its rules say
// whenever a key or a menu could reach it. Keys held down (Space, Ctrl, Shift) are watched here too.

#include "CommandTable.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QKeyEvent;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;
class TForm1;

class TCommands : public QObject {
public:
  // The actions and the menus in bar, in table order; form1 owns them.
  TCommands(TForm1& form1, QMenuBar& bar);

  // The menu of a place, null when no command has an item there.
  QMenu* Menu(TMenuPlace place) const;
  QAction* Action(const char* id) const;
  const std::vector<QAction*>& Actions() const { return ActionList; }

  // The windows whose keys run the commands, made after the tool window.
  void AttachWindows(const QList<QWidget*>& editingWindows, QWidget* terrain3D);
  // Enabled and checked as the rules say now.
  void Refresh();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TForm1& Form1;
  std::vector<QAction*> ActionList;
  std::vector<std::pair<TMenuPlace, QMenu*>> Menus;
  QList<QWidget*> EditingWindows;
  QPointer<QWidget> Terrain3D;
  // The last key the program was asked about before its shortcut ran, and where it was typed.
  QKeySequence LastKey;
  bool LastKeyRepeats = false;
  QPointer<QWidget> LastKeyWindow;
  QPointer<QWidget> LastKeyTarget;
  bool FromKey = false;

  QMenu* MenuFor(TMenuPlace place, QMenuBar& bar);
  void Run(const TCommand& command);
  bool IsEditingWindow(const QWidget* window) const;
  bool KeyReaches(const TCommand& command) const;
  // The last key is a command's only where it was not typed: a text field, a box or another
  // window than the command's takes it as it is.
  bool LeftToWidget() const;
  // A command's key pressed while no window is active, run as its shortcut would be.
  bool UnmatchedKey(QObject* watched, const QKeyEvent& key);
  // A key that ran an action's shortcut: the command runs unless a text field or a box takes it.
  bool ShortcutKey(QAction* action, bool ambiguous);
  void NoteKey(QObject* target, const QKeyEvent& key);
  // Space pans while held; Ctrl and Shift change the pencil's outline.
  bool HeldKey(QObject* watched, const QKeyEvent& key, bool press);
};
