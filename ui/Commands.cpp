#include "Commands.h"

#include "Unit1.h"
#include "UnitEdit.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

struct TMenuTitle {
  TMenuPlace Place;
  const char* Title;
  // The menu a submenu stands in; None for one of the bar's.
  TMenuPlace Parent;
};

constexpr TMenuTitle MenuTitles[] = {
  {TMenuPlace::File, QT_TRANSLATE_NOOP("Commands", "Файл"), TMenuPlace::None},
  {TMenuPlace::Edit, QT_TRANSLATE_NOOP("Commands", "Правка"), TMenuPlace::None},
  {TMenuPlace::EditMap, QT_TRANSLATE_NOOP("Commands", "Карта"), TMenuPlace::Edit},
  {TMenuPlace::View, QT_TRANSLATE_NOOP("Commands", "Вид"), TMenuPlace::None},
  {TMenuPlace::ViewMirror, QT_TRANSLATE_NOOP("Commands", "Зеркало"), TMenuPlace::View},
  {TMenuPlace::Tool, QT_TRANSLATE_NOOP("Commands", "Инструмент"), TMenuPlace::None},
  {TMenuPlace::Help, QT_TRANSLATE_NOOP("Commands", "Справки"), TMenuPlace::None},
};

QString Translated(const char* text)
{
  return QCoreApplication::translate("Commands", text);
}

bool IsTextField(const QObject* widget)
{
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// The key as the commands' keys name it: the keypad's keys count as the main ones.
QKeySequence KeyOf(const QKeyEvent& key)
{
  return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
}

} // namespace

TCommands::TCommands(TForm1& form1, QMenuBar& bar) : QObject(&form1), Form1(form1)
{
  std::map<TRadioGroup, QActionGroup*> groups;
  for (const TCommand& command : CommandTable()) {
    auto* action = new QAction(Translated(command.Text), &form1);
    action->setObjectName(QString::fromLatin1(command.Id));
    // Keys reach the program from any of its windows that no modal box covers; which window and
    // which widget had the key is checked when it comes.
    action->setShortcutContext(Qt::ApplicationShortcut);
    if (*command.Keys)
      action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(command.Keys)));
    action->setAutoRepeat(command.Repeats);
    action->setCheckable(command.Kind != TItemKind::Plain);
    if (command.Group != TRadioGroup::None) {
      QActionGroup*& group = groups[command.Group];
      if (!group)
        group = new QActionGroup(this);
      group->addAction(action);
    }
    action->installEventFilter(this);
    connect(action, &QAction::triggered, this, [this, &command] { Run(command); });
    form1.addAction(action);
    if (command.Menu != TMenuPlace::None) {
      QMenu* menu = MenuFor(command.Menu, bar);
      // A submenu's first row has put its separator before the submenu.
      if (command.SeparatorBefore && !menu->isEmpty())
        menu->addSeparator();
      menu->addAction(action);
    }
    ActionList.push_back(action);
  }
}

QMenu* TCommands::MenuFor(TMenuPlace place, QMenuBar& bar)
{
  if (QMenu* menu = Menu(place))
    return menu;
  const TMenuTitle& title = *std::find_if(std::begin(MenuTitles), std::end(MenuTitles),
                                          [place](const TMenuTitle& t) { return t.Place == place; });
  QMenu* menu = nullptr;
  if (title.Parent == TMenuPlace::None) {
    menu = bar.addMenu(Translated(title.Title));
  } else {
    QMenu* parent = MenuFor(title.Parent, bar);
    // A submenu is made for its first row, whose separator goes before the submenu.
    const auto first = std::find_if(CommandTable().begin(), CommandTable().end(),
                                    [place](const TCommand& c) { return c.Menu == place; });
    if (first->SeparatorBefore && !parent->isEmpty())
      parent->addSeparator();
    menu = parent->addMenu(Translated(title.Title));
  }
  connect(menu, &QMenu::aboutToShow, this, [this, place] {
    for (const TCommand& command : CommandTable())
      if (command.Menu == place && command.Probe)
        Form1.Guarded([&] { command.Probe(Form1); }, &Form1);
    Refresh();
  });
  // Only the tips set for greyed items show.
  menu->setToolTipsVisible(true);
  Menus.emplace_back(place, menu);
  return menu;
}

QMenu* TCommands::Menu(TMenuPlace place) const
{
  for (const auto& [where, menu] : Menus)
    if (where == place)
      return menu;
  return nullptr;
}

QAction* TCommands::Action(const char* id) const
{
  const auto table = CommandTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (std::strcmp(table[i].Id, id) == 0)
      return ActionList[i];
  return nullptr;
}

void TCommands::AttachWindows(const QList<QWidget*>& editingWindows, QWidget* terrain3D)
{
  EditingWindows = editingWindows;
  Terrain3D = terrain3D;
  // An application shortcut needs a visible widget that holds it: any of the windows will do.
  for (QWidget* window : editingWindows)
    window->addActions({ActionList.begin(), ActionList.end()});
  qApp->installEventFilter(this);
  // What can be pasted changes with the clipboard; the editor has forgotten what it held by now.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TCommands::Refresh);
  Refresh();
}

void TCommands::Refresh()
{
  const auto table = CommandTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TCommand& command = table[i];
    QAction* action = ActionList[i];
    action->setEnabled(!command.Enabled || command.Enabled(Form1));
    if (command.WhyDisabled)
      action->setToolTip(action->isEnabled() ? QString() : command.WhyDisabled(Form1));
    // An exclusive group unchecks the others itself.
    if (command.Checked && (command.Kind != TItemKind::Radio || command.Checked(Form1)))
      action->setChecked(command.Checked(Form1));
  }
}

void TCommands::Run(const TCommand& command)
{
  QWidget* asker = FromKey && LastKeyWindow ? LastKeyWindow.data() : &Form1;
  Form1.Guarded([&] { command.Run({Form1, asker}); }, asker);
  Refresh();
}

bool TCommands::IsEditingWindow(const QWidget* window) const
{
  return window == &Form1 || std::find(EditingWindows.begin(), EditingWindows.end(), window) != EditingWindows.end();
}

bool TCommands::KeyReaches(const TCommand& command) const
{
  if (command.Scope == TKeyScope::Everywhere)
    return true;
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
      IsTextField(QApplication::focusWidget()) || IsTextField(LastKeyTarget))
    return false;
  const QWidget* window = LastKeyWindow ? LastKeyWindow.data() : QApplication::activeWindow();
  // The 3D view keeps its keys for its camera.
  if (window && window == Terrain3D)
    return command.Scope == TKeyScope::WithTerrain3D;
  return IsEditingWindow(window);
}

bool TCommands::ShortcutKey(QAction* action, bool ambiguous)
{
  const auto table = CommandTable();
  auto index = std::size_t(std::find(ActionList.begin(), ActionList.end(), action) - ActionList.begin());
  // Shift with the main = is + to some layouts and Shift+= to others: the key as typed decides.
  if (ambiguous) {
    index = table.size();
    for (std::size_t i = 0; i < table.size(); ++i)
      if (ActionList[i]->isEnabled() && ActionList[i]->shortcuts().contains(LastKey))
        index = i;
    if (index == table.size())
      return true;
  }
  QAction* target = ActionList[index];
  if (!KeyReaches(table[index]) || (LastKeyRepeats && !target->autoRepeat()))
    return true;
  FromKey = true;
  target->activate(QAction::Trigger);
  FromKey = false;
  return true;
}

bool TCommands::UnmatchedKey(QObject* watched, const QKeyEvent& key)
{
  // Shortcuts are looked up only while one of the program's windows is active; a key that comes
  // before the activation it belongs to runs its command here.
  if (QApplication::activeWindow())
    return false;
  NoteKey(watched, key);
  if (IsTextField(watched) || IsTextField(QApplication::focusWidget()))
    return false;
  const auto table = CommandTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (ActionList[i]->isEnabled() && ActionList[i]->shortcuts().contains(LastKey))
      return KeyReaches(table[i]) && ShortcutKey(ActionList[i], false);
  return false;
}

bool TCommands::LeftToWidget() const
{
  const auto table = CommandTable();
  bool ours = false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!ActionList[i]->shortcuts().contains(LastKey))
      continue;
    if (table[i].Scope == TKeyScope::Everywhere || KeyReaches(table[i]))
      return false;
    ours = true;
  }
  return ours;
}

void TCommands::NoteKey(QObject* target, const QKeyEvent& key)
{
  LastKey = KeyOf(key);
  LastKeyRepeats = key.isAutoRepeat();
  auto* widget = static_cast<QWidget*>(target);
  LastKeyTarget = widget;
  LastKeyWindow = widget->window();
  // A key may change what can run: the rules are read before its shortcut is looked up.
  Refresh();
}

bool TCommands::HeldKey(QObject* watched, const QKeyEvent& key, bool press)
{
  const int k = key.key();
  if (k != Qt::Key_Space && k != Qt::Key_Control && k != Qt::Key_Shift)
    return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!IsEditingWindow(widget->window()) || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
      IsTextField(widget) || IsTextField(QApplication::focusWidget()))
    return false;
  TFormEdit& edit = *Form1.FormEdit;
  // The modifier keys change what the pencil's outline shows, and are left to others as well.
  const auto changed = [&](Qt::KeyboardModifier modifier) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    edit.RefreshOutline(press ? mods | modifier : mods & ~modifier);
    return false;
  };
  bool taken = false;
  Form1.Guarded([&] {
    switch (k) {
    case Qt::Key_Space:
      if (!key.isAutoRepeat())
        edit.SetPanKey(press);
      taken = true;
      break;
    case Qt::Key_Control: taken = changed(Qt::ControlModifier); break;
    case Qt::Key_Shift: taken = changed(Qt::ShiftModifier); break;
    default: break;
    }
  }, widget->window());
  return taken;
}

bool TCommands::eventFilter(QObject* watched, QEvent* event)
{
  switch (event->type()) {
  case QEvent::Shortcut:
    if (auto* action = qobject_cast<QAction*>(watched))
      return ShortcutKey(action, static_cast<QShortcutEvent*>(event)->isAmbiguous());
    return false;
  case QEvent::ShortcutOverride:
    if (!watched->isWidgetType())
      return false;
    NoteKey(watched, *static_cast<QKeyEvent*>(event));
    // A key that is no command where it was typed goes on to the widget, as a key press.
    if (!LeftToWidget())
      return false;
    event->accept();
    return true;
  case QEvent::KeyPress:
    if (watched->isWidgetType() && UnmatchedKey(watched, *static_cast<QKeyEvent*>(event)))
      return true;
    [[fallthrough]];
  case QEvent::KeyRelease:
    return watched->isWidgetType() &&
           HeldKey(watched, *static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
  default: return false;
  }
}
