// The command table and what is made of it: the menus between "Размер точки" and "Справки", each
// item doing what its key does, greyed while it cannot act and checked as the state is, the keys
// table that lists the same keys, and the tool window that grows by the second row of menus.

#include "CommandTable.h"
#include "Commands.h"
#include "KeysBox.h"
#include "KeysRows.h"
#include "LevelEdit.h"
#include "UnitEdit.h"
#include "UnitMap.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

QString Item(const QAction* action)
{
  if (action->isSeparator())
    return QStringLiteral("-");
  QString text = action->text();
  if (action->menu())
    text += QStringLiteral(" >");
  if (!action->shortcut().isEmpty())
    text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
  return text;
}

QStringList Items(const QMenu* menu)
{
  QStringList items;
  for (const QAction* action : menu->actions())
    items << Item(action);
  return items;
}

QStringList Lines(std::initializer_list<const char*> lines)
{
  QStringList list;
  for (const char* line : lines)
    list << QString::fromUtf8(line);
  return list;
}

TEST(CommandTable, EveryKeyIsWrittenRightAndRunsOneCommand)
{
  std::set<std::string> ids;
  QSet<QKeySequence> keys;
  for (const TCommand& c : CommandTable()) {
    SCOPED_TRACE(c.Id);
    EXPECT_TRUE(ids.insert(c.Id).second);
    const QString written = QString::fromLatin1(c.Keys);
    const QList<QKeySequence> parsed = written.isEmpty() ? QList<QKeySequence>() : QKeySequence::listFromString(written);
    // A misspelt key parses to nothing or to something else.
    QStringList back;
    for (const QKeySequence& key : parsed) {
      EXPECT_EQ(key.count(), 1);
      back << key.toString(QKeySequence::PortableText);
      EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString();
      keys.insert(key);
    }
    EXPECT_EQ(back.join(QStringLiteral("; ")), written);
    EXPECT_EQ(c.Menu == TMenuPlace::None, *c.Text == '\0');
    EXPECT_EQ(c.Kind == TItemKind::Radio, c.Group != TRadioGroup::None);
    EXPECT_TRUE(c.Kind != TItemKind::Radio || c.Checked);
    EXPECT_EQ(*c.Keys == '\0', *c.KeysRow == '\0');
  }
}

// Each command's keys stand in one row of the keys table, the row its KeysRow names, and no row of
// any window lists keys that no command has.
TEST(CommandTable, TheKeysTableListsEveryCommandsKeys)
{
  std::set<std::string> commandRows;
  for (const TCommand& c : CommandTable())
    if (*c.KeysRow)
      commandRows.insert(c.KeysRow);
  std::multiset<std::string> listed;
  for (const TKeysRow& row : KeysRows()) {
    EXPECT_NE(row.CommandRow == nullptr, row.Keys == nullptr);
    if (row.CommandRow) {
      EXPECT_EQ(row.Where, nullptr) << row.CommandRow;
      listed.insert(row.CommandRow);
    } else {
      EXPECT_TRUE(row.Where && qstrcmp(row.Where, AnyWindow) != 0) << row.Keys;
    }
  }
  EXPECT_EQ(listed, std::multiset<std::string>(commandRows.begin(), commandRows.end()));
  EXPECT_EQ(CommandKeysCell("level"), QStringLiteral("`=`, `+`, `-`, Shift+`+`, Shift+`=`, Shift+`_`, Shift+`-`"));
}

class MenusTest : public WindowsTest {
protected:
  TCommands& Commands() const { return *W->Form1->Commands; }
  QAction* Action(const char* id) const { return Commands().Action(id); }
  QMenu* Menu(TMenuPlace place) const { return Commands().Menu(place); }
  // What the menus would show now: each menu's rules are read as it opens.
  void OpenMenus()
  {
    QWidget* active = QApplication::activeWindow();
    for (TMenuPlace place : {TMenuPlace::Edit, TMenuPlace::View, TMenuPlace::Tool}) {
      QMenu* menu = Menu(place);
      menu->popup(QPoint(0, 0));
      menu->close();
    }
    // Keys go on to the window that had them.
    if (active) {
      active->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(active));
    }
  }
};

TEST_F(MenusTest, TheNewMenusStandBetweenPointSizeAndHelpWithTheirKeys)
{
  TForm1& f = *W->Form1;
  QStringList titles;
  for (const QMenuBar* bar : {f.menuBar(), f.SecondMenuBar})
    for (const QAction* menu : bar->actions())
      titles << menu->text();
  EXPECT_EQ(titles, Lines({"Файл", "Размер точки", "Правка", "Вид", "Инструмент", "Справки"}));
  // The File and Help menus keep their items, now with each item's key beside it.
  EXPECT_EQ(Items(f.N1), Lines({"Новый\tCtrl+N", "Создать рельеф…\tCtrl+G", "Эрозия…\tCtrl+E", "Загрузить\tCtrl+O",
                                "-", "Сохранить\tCtrl+S",
                                "Вызвать Мага при следующем запуске", "-", "Выход\tCtrl+Q"}));
  EXPECT_EQ(Items(f.N9), Lines({"О программе", "-", "Файл ReadMe", "Клавиши"}));
  EXPECT_EQ(Items(Menu(TMenuPlace::Edit)),
            Lines({"Отменить\tCtrl+Z", "Вернуть\tCtrl+Shift+Z", "-", "Вырезать\tCtrl+X", "Копировать\tCtrl+C",
                   "Вставить\tCtrl+V", "Удалить\tDel", "Выделить\tM", "-", "Карта >"}));
  EXPECT_EQ(Items(Menu(TMenuPlace::EditMap)),
            Lines({"Отразить слева направо\tCtrl+Shift+X", "Отразить сверху вниз\tCtrl+Shift+Y",
                   "Повернуть по часовой\tCtrl+Shift+R", "Повернуть против часовой\tCtrl+Shift+L", "-",
                   "Сдвинуть влево\tCtrl+Alt+Left", "Сдвинуть вправо\tCtrl+Alt+Right", "Сдвинуть вверх\tCtrl+Alt+Up",
                   "Сдвинуть вниз\tCtrl+Alt+Down", "-", "Размер 64×64\tCtrl+Alt+1", "128×128\tCtrl+Alt+2",
                   "256×256\tCtrl+Alt+3"}));
  EXPECT_EQ(Items(Menu(TMenuPlace::View)), Lines({"Крупнее\tCtrl+=", "Мельче\tCtrl+-", "Обычный масштаб\tCtrl+0", "-",
                                                  "Тени рельефа\tH", "3D-вид\tF3", "-", "Зеркало >"}));
  EXPECT_EQ(Items(Menu(TMenuPlace::ViewMirror)),
            Lines({"Выключено", "Слева направо", "Сверху вниз", "С четырёх сторон"}));
  EXPECT_EQ(Items(Menu(TMenuPlace::Tool)),
            Lines({"Карандаш\tP", "Сгладить\tS", "Выше\tR", "Ниже\tL", "Уровень\tF", "Эрозия\tE"}));
}

// The tool window keeps its client area; the second row of menus adds its own height and no more.
TEST_F(MenusTest, TheToolWindowGrowsByTheSecondRowOfMenus)
{
  TForm1& f = *W->Form1;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_NE(f.SecondMenuBar, nullptr);
  EXPECT_EQ(f.centralWidget()->size(), QSize(188, 368));
  const int row = f.menuBar()->height();
  EXPECT_EQ(f.SecondMenuBar->height(), row);
  EXPECT_EQ(f.size(), QSize(188, 368 + 2 * row));
  EXPECT_EQ(f.centralWidget()->y(), 2 * row);
}

// A command's key typed where it is no command reaches the widget there: the keys window's table
// finds its row by the key typed, and the surface type stays.
TEST_F(MenusTest, KeysOutsideTheEditingWindowsStayWithTheirWidgets)
{
  W->Form1->show();
  W->Form1->N14->trigger();
  TKeysBox& box = *W->Form1->KeysBox;
  ASSERT_NO_FATAL_FAILURE(Activate(&box));
  box.Table->setFocus();
  box.Table->setCurrentCell(0, 0);
  QTest::keyClick(box.Table, Qt::Key_3);
  EXPECT_EQ(box.Table->item(box.Table->currentRow(), 0)->text(), QStringLiteral("3D-вид"));
  EXPECT_EQ(W->State.SurfaceType, stNt);
  box.close();
}

// The arrow keys go along the menus as along one bar: from the first row into the second and
// round again, both ways.
TEST_F(MenusTest, ArrowKeysGoAcrossTheRowsOfMenus)
{
  TForm1& f = *W->Form1;
  ASSERT_NO_FATAL_FAILURE(Activate(&f));
  QStringList right, left;
  f.menuBar()->setActiveAction(f.N1->menuAction());
  for (int i = 0; i < 6; ++i) {
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << i;
    right << open->title();
    QTest::keyClick(open, Qt::Key_Right);
  }
  for (int i = 0; i < 6; ++i) {
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << i;
    left << open->title();
    QTest::keyClick(open, Qt::Key_Left);
  }
  QApplication::activePopupWidget()->close();
  EXPECT_EQ(right, Lines({"Файл", "Размер точки", "Правка", "Вид", "Инструмент", "Справки"}));
  EXPECT_EQ(left, Lines({"Файл", "Справки", "Инструмент", "Вид", "Правка", "Размер точки"}));
}

// Everything the state says, so two runs of a command can be compared.
std::string Fingerprint(const TWindows& w)
{
  std::string s;
  const int side = w.Doc.MapSize;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      s += std::to_string(w.Doc.GetCellColor(x, y)) + ':' + std::to_string(w.Doc.GetHeight(x, y)) + ' ';
  const TFormEdit& e = *w.FormEdit;
  s += " side " + std::to_string(side) + " mode " + std::to_string(int(w.State.Mode)) + " mirror " +
       std::to_string(int(e.Mirror)) + " relief " + std::to_string(w.FormMap->ReliefShown()) + " pitch " +
       std::to_string(e.Pitch()) + " steps " + std::to_string(w.Editor.Steps().UndoSteps()) + '/' +
       std::to_string(w.Editor.Steps().RedoSteps()) + " selection " + std::to_string(e.Selection.has_value()) +
       " panel " + w.FormMap->PanelText(4).toStdString() + " errors " + std::to_string(w.Dialogs.Errors.size());
  return s;
}

TEST_F(MenusTest, EachItemDoesWhatItsKeyDoes)
{
  constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
  constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;
  const struct {
    const char* Id;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    bool Selected;  // a selection made before
  } cases[] = {
    {"edit.undo", Qt::Key_Z, Ctrl, false},          {"edit.cut", Qt::Key_X, Ctrl, true},
    {"edit.delete", Qt::Key_Delete, {}, true},       {"edit.select", Qt::Key_M, {}, false},
    {"map.flipx", Qt::Key_X, CtrlShift, false},      {"map.turnback", Qt::Key_L, CtrlShift, false},
    {"map.left", Qt::Key_Left, CtrlAlt, false},      {"map.down", Qt::Key_Down, CtrlShift, false},
    {"map.size128", Qt::Key_2, CtrlAlt, false},      {"view.zoomin", Qt::Key_Equal, Ctrl, false},
    {"view.zoomout", Qt::Key_Minus, Ctrl, false},    {"view.relief", Qt::Key_H, {}, false},
    {"tool.smooth", Qt::Key_S, {}, false},           {"tool.raise", Qt::Key_R, {}, false},
    {"tool.level", Qt::Key_F, {}, false},
  };
  // "3D-вид" is greyed here, without OpenGL: the real display's tests run it by item and by key.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Id);
    std::string before, byItem, byKey;
    for (bool item : {true, false}) {
      W = std::make_unique<TWindows>();
      QTest::mouseClick(W->Form1->ToolButtonld, Qt::LeftButton);
      W->Form1->SpinEdit1->setValue(40);
      W->NewMap(0);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
      ASSERT_NO_FATAL_FAILURE(Activate(W->FormEdit.get()));
      TMouse mouse(W->FormEdit->GridView);
      // A stroke of level 90 in the top-left corner, and a selection over part of it.
      W->Form1->SpinEdit1->setValue(90);
      mouse.Press(Qt::LeftButton, QPoint(4, 4));
      mouse.Move(QPoint(8 * 6 + 4, 4));
      mouse.Release(Qt::LeftButton, QPoint(8 * 6 + 4, 4));
      if (c.Selected) {
        QTest::keyClick(W->FormEdit.get(), Qt::Key_M);
        mouse.Press(Qt::LeftButton, QPoint(8 * 2 + 4, 4));
        mouse.Move(QPoint(8 * 9 + 4, 8 * 3 + 4));
        mouse.Release(Qt::LeftButton, QPoint(8 * 9 + 4, 8 * 3 + 4));
      }
      before = Fingerprint(*W);
      if (item) {
        OpenMenus();
        QAction* action = Action(c.Id);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        byItem = Fingerprint(*W);
      } else {
        QTest::keyClick(W->FormEdit.get(), c.Key, c.Mods);
        byKey = Fingerprint(*W);
      }
    }
    EXPECT_NE(byItem, before);
    EXPECT_EQ(byItem, byKey);
  }
}

TEST_F(MenusTest, ItemsAreGreyedWhileTheyCannotActAndTheirKeysDoNothing)
{
  const auto enabled = [&](std::initializer_list<const char*> ids) {
    OpenMenus();
    std::string off;
    for (const char* id : ids)
      if (!Action(id)->isEnabled())
        off += std::string(id) + ' ';
    return off;
  };
  const auto disabled = [&](std::initializer_list<const char*> ids) {
    OpenMenus();
    std::string on;
    for (const char* id : ids)
      if (Action(id)->isEnabled())
        on += std::string(id) + ' ';
    return on;
  };
  // No map: nothing to edit, shift, zoom, undo or paste into; the settings of the pencil stay.
  // An image on the clipboard is not enough without a map; offscreen there is no OpenGL.
  QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
  EXPECT_EQ(disabled({"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.delete", "map.flipx",
                      "map.left", "map.size256", "view.zoomin", "view.zoomreset", "edit.drop", "floating.turn",
                      "view.3d"}),
            "");
  EXPECT_EQ(enabled({"edit.select", "tool.pencil", "view.relief", "mirror.both", "file.new"}), "");

  W->NewMap(0);
  ASSERT_NO_FATAL_FAILURE(Activate(W->FormEdit.get()));
  EXPECT_EQ(disabled({"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.delete", "edit.drop"}), "");
  EXPECT_EQ(enabled({"edit.paste", "map.flipx", "map.size64", "view.zoomin", "view.zoomreset"}), "");

  // A stroke held: undo waits for its end, and so do the whole-map commands and their keys.
  TMouse mouse(W->FormEdit->GridView);
  mouse.Press(Qt::LeftButton, QPoint(4, 4));
  const TColor painted = W->Doc.GetCellColor(0, 0);
  EXPECT_EQ(disabled({"edit.undo", "map.flipx", "map.left"}), "");
  using TKey = std::pair<Qt::Key, Qt::KeyboardModifiers>;
  for (auto [key, mods] : {TKey{Qt::Key_Z, Qt::ControlModifier}, TKey{Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier},
                           TKey{Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}})
    QTest::keyClick(W->FormEdit.get(), key, mods);
  EXPECT_TRUE(W->FormEdit->Drawing());
  EXPECT_EQ(W->Doc.GetCellColor(0, 0), painted);
  mouse.Release(Qt::LeftButton, QPoint(4, 4));
  EXPECT_EQ(disabled({"edit.redo", "edit.cut"}), "");
  EXPECT_EQ(enabled({"edit.undo"}), "");
  Action("edit.undo")->trigger();
  EXPECT_EQ(disabled({"edit.undo"}), "");
  EXPECT_EQ(enabled({"edit.redo"}), "");

  // A selection: cut, copy and delete; Esc drops it and greys them again.
  QTest::keyClick(W->FormEdit.get(), Qt::Key_M);
  mouse.Press(Qt::LeftButton, QPoint(4, 4));
  mouse.Move(QPoint(40, 40));
  mouse.Release(Qt::LeftButton, QPoint(40, 40));
  EXPECT_EQ(enabled({"edit.cut", "edit.copy", "edit.delete", "edit.drop"}), "");
  EXPECT_EQ(disabled({"floating.flipx", "floating.turnback"}), "");
  QTest::keyClick(W->FormEdit.get(), Qt::Key_Escape);
  EXPECT_EQ(disabled({"edit.cut", "edit.copy", "edit.delete", "edit.drop"}), "");
}

// Check and radio items show the state, whether an item, a key or a tool button changed it.
TEST_F(MenusTest, CheckAndRadioItemsShowTheStateHoweverItChanged)
{
  W->NewMap(0);
  ASSERT_NO_FATAL_FAILURE(Activate(W->FormEdit.get()));
  const auto checked = [&](std::initializer_list<const char*> ids) {
    OpenMenus();
    std::string off;
    for (const char* id : ids)
      if (!Action(id)->isChecked())
        off += std::string(id) + ' ';
    return off;
  };
  EXPECT_EQ(checked({"tool.pencil", "mirror.off"}), "");
  EXPECT_FALSE(Action("view.relief")->isChecked());
  QTest::keyClick(W->FormEdit.get(), Qt::Key_H);
  EXPECT_EQ(checked({"view.relief"}), "");
  Action("view.relief")->trigger();
  EXPECT_FALSE(W->FormMap->ReliefShown());
  EXPECT_FALSE(Action("view.relief")->isChecked());

  QTest::keyClick(W->FormEdit.get(), Qt::Key_K);
  EXPECT_EQ(checked({"mirror.leftright"}), "");
  EXPECT_FALSE(Action("mirror.off")->isChecked());
  Action("mirror.both")->trigger();
  EXPECT_EQ(W->FormEdit->Mirror, TMirror::Both);
  QTest::keyClick(W->FormEdit.get(), Qt::Key_K);
  EXPECT_EQ(checked({"mirror.off"}), "");

  QTest::keyClick(W->FormEdit.get(), Qt::Key_R);
  EXPECT_EQ(checked({"tool.raise"}), "");
  Action("edit.select")->trigger();
  EXPECT_EQ(W->State.Mode, TPencilMode::Select);
  EXPECT_EQ(checked({"edit.select"}), "");
  EXPECT_FALSE(Action("tool.raise")->isChecked());
  Action("tool.level")->trigger();
  EXPECT_EQ(W->State.Mode, TPencilMode::Level);
  EXPECT_EQ(W->FormMap->PanelText(4), QStringLiteral("уровень"));

  // Without OpenGL the 3D view does not open: its item is greyed and unchecked.
  Action("view.3d")->trigger();
  EXPECT_TRUE(W->Dialogs.Errors.isEmpty());
  EXPECT_FALSE(Action("view.3d")->isChecked());
}

// Ctrl+V is offered while the clipboard holds an image, whatever image: a foreign one is refused at
// the paste, with the reason. Each change is seen as it comes, without a menu or a key.
TEST_F(MenusTest, PasteFollowsTheClipboard)
{
  W->NewMap(0);
  ASSERT_NO_FATAL_FAILURE(Activate(W->FormEdit.get()));
  QClipboard& clipboard = *QGuiApplication::clipboard();
  const auto withData = [&](const char* format, const QByteArray& bytes) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(format), bytes);
    clipboard.setMimeData(data);
  };
  const struct {
    const char* Name;
    std::function<void()> Set;
    bool Offered;
  } cases[] = {
    {"a block", [&] { Action("edit.select")->trigger(); W->FormEdit->Selection = TCellRect{0, 0, 3, 3};
                      W->FormEdit->CopySelection(); }, true},
    {"cleared", [&] { clipboard.clear(); }, false},
    {"a foreign png", [&] { withData("image/png", "GIF89a"); }, true},
    {"text", [&] { clipboard.setText(QStringLiteral("64")); }, false},
    {"an image", [&] { clipboard.setImage(QImage(2, 2, QImage::Format_RGB32)); }, true},
    {"other data", [&] { withData("application/octet-stream", "x"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Set();
    EXPECT_EQ(Action("edit.paste")->isEnabled(), c.Offered);
    QTest::keyClick(W->FormEdit.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(W->FormEdit->Floating.has_value() || !W->Dialogs.Errors.isEmpty(), c.Offered);
    W->FormEdit->DropFloatingOrSelection();
    W->FormEdit->DropFloatingOrSelection();
    W->Dialogs.Errors.clear();
  }
}

} // namespace
