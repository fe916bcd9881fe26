#pragma once
// The table of the program's commands: each row one command with its text, its keys, its place in
// the menus and its rule for being enabled. The menus, the keys and the keys window's key cells all
// come from it, so adding a command is adding a row.

#include <QObject>
#include <QString>

#include <span>

class QWidget;
class TForm1;

// Where a command's item stands; None for a command that has a key only.
enum class TMenuPlace { None, File, Edit, EditMap, View, ViewMirror, Tool, Help };

// The windows whose keys reach a command: the three editing windows, those and the 3D view, or
// every window of the program that no modal box covers.
enum class TKeyScope { EditingWindows, WithTerrain3D, Everywhere };

enum class TItemKind { Plain, Check, Radio };

// Radio items of one group are exclusive, across menus.
enum class TRadioGroup { None, Mode, Mirror };

// What a command is run with: the windows, and the window whose key or menu ran it (where its
// boxes open).
struct TCommandRun {
  TForm1& Form1;
  QWidget* Asker;
};

struct TCommand {
  // A stable name: the action's object name and what tests ask for.
  const char* Id;
  // The item's text in the program's source language; empty for a command without an item.
  const char* Text;
  TMenuPlace Menu;
  // Portable key notation, alternatives separated by "; "; the first stands beside the item.
  const char* Keys;
  // The keys table's row (KeysRows.cpp) whose key cell lists this command's keys.
  const char* KeysRow;
  void (*Run)(const TCommandRun& run);
  // Null: always enabled.
  bool (*Enabled)(const TForm1& form1) = nullptr;
  TItemKind Kind = TItemKind::Plain;
  TRadioGroup Group = TRadioGroup::None;
  // Null for a check item that keeps its own state.
  bool (*Checked)(const TForm1& form1) = nullptr;
  TKeyScope Scope = TKeyScope::EditingWindows;
  // False: a held key runs it once.
  bool Repeats = true;
  bool SeparatorBefore = false;
  // What the enabled rule needs that is too dear for every key: found when the item's menu is
  // about to show. Null: nothing.
  void (*Probe)(TForm1& form1) = nullptr;
  // Why the item is greyed, its tip in the menu; null: no tip.
  QString (*WhyDisabled)(const TForm1& form1) = nullptr;
};

// Every command, in menu order within each menu.
std::span<const TCommand> CommandTable();
