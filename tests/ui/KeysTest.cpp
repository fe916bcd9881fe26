// The editor's keys in each of the three windows, what they leave in the controls and the
// settings, and when they do nothing: a text field with the focus, a modal box up. The fill by
// Shift with the left button.

#include "LevelEdit.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

struct TKey {
  Qt::Key Key;
  Qt::KeyboardModifiers Mods = Qt::NoModifier;
};

// What the tool window shows after a key.
struct TKeyStep {
  TKey Key;
  int PointSize;
  const char* MarkedItem;
  TSurfaceType Type;
  int Level;
};

class KeysTest : public WindowsTest {
protected:
  // A new 64 map of the type and level, shown in the editor, with a mouse on its grid.
  void OpenNewMap(QToolButton* type, int level)
  {
    QTest::mouseClick(type, Qt::LeftButton);
    W->Form1->SpinEdit1->setValue(level);
    W->NewMap(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
    Mouse = std::make_unique<TMouse>(W->FormEdit->GridView);
  }
  static QPoint Centre(int x, int y) { return QPoint(8 * x + 4, 8 * y + 4); }
  void TearDown() override { Mouse.reset(); }
  std::unique_ptr<TMouse> Mouse;

  std::vector<QWidget*> Windows() const { return {W->Form1.get(), W->FormMap.get(), W->FormEdit.get()}; }
  void ExpectShown(const TKeyStep& s, const char* where) const
  {
    const TForm1& f = *W->Form1;
    EXPECT_EQ(W->State.PointSize, s.PointSize) << where;
    EXPECT_EQ(f.PointSizeGroup->checkedAction()->text(), QString::fromUtf8(s.MarkedItem)) << where;
    EXPECT_EQ(DownButton(f), s.Type) << where;
    EXPECT_EQ(W->State.SurfaceType, s.Type) << where;
    EXPECT_EQ(W->State.Level, s.Level) << where;
    EXPECT_EQ(f.SpinEdit1->value(), s.Level) << where;
    EXPECT_EQ(f.TrackBar1->value(), SliderPositionForLevel(W->State, s.Level)) << where;
    EXPECT_EQ(SwatchColor(f), ColorForLevel(s.Type, s.Level)) << where;
  }
};

TEST_F(KeysTest, SizeTypeAndLevelKeysActInEveryWindowAndAreStored)
{
  constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;
  const TKeyStep steps[] = {
    {{Qt::Key_BracketRight}, 3, "3х3", stNt, 0},
    {{Qt::Key_BracketRight}, 5, "5х5", stNt, 0},
    {{Qt::Key_BracketLeft}, 3, "3х3", stNt, 0},
    {{Qt::Key_BracketLeft}, 1, "1х1", stNt, 0},
    {{Qt::Key_BracketLeft}, 1, "1х1", stNt, 0},  // nothing past the smallest
    {{Qt::Key_Equal}, 1, "1х1", stNt, 0},        // the empty type has no level to change
    {{Qt::Key_3}, 1, "1х1", stLd, 0},
    {{Qt::Key_Equal}, 1, "1х1", stLd, 1},
    {{Qt::Key_Plus, Shift}, 1, "1х1", stLd, 11},  // the + of the main keys, with its Shift
    {{Qt::Key_Minus}, 1, "1х1", stLd, 10},
    {{Qt::Key_Underscore, Shift}, 1, "1х1", stLd, 0},
    {{Qt::Key_Minus, Keypad}, 1, "1х1", stLd, 0},  // nothing below 0
    {{Qt::Key_2}, 1, "1х1", stWt, 0},
    {{Qt::Key_Plus, Keypad}, 1, "1х1", stWt, 1},
    {{Qt::Key_4}, 1, "1х1", stMn, 1},
    {{Qt::Key_Plus, Keypad | Shift}, 1, "1х1", stMn, 11},
    {{Qt::Key_1}, 1, "1х1", stNt, 11},
  };
  for (QWidget* window : Windows()) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    W->Form1->PointSizeClick(1);
    W->Form1->SpinEdit1->setValue(0);
    W->Form1->ToolButtonNtClick();
    Activate(window);
    for (const TKeyStep& s : steps) {
      Type(window, s.Key.Key, s.Key.Mods);
      ExpectShown(s, QKeySequence(s.Key.Key | s.Key.Mods).toString().toStdString().c_str());
    }
  }
  // At the top: nothing past 255 or past the largest size.
  Activate(W->Form1.get());
  W->Form1->SpinEdit1->setValue(250);
  for (TKey key : {TKey{Qt::Key_4}, TKey{Qt::Key_Plus, Shift}, TKey{Qt::Key_Equal}})
    Type(W->Form1.get(), key.Key, key.Mods);
  for (int i = 0; i < 7; ++i)
    Type(W->Form1.get(), Qt::Key_BracketRight);
  ExpectShown({{}, 21, "21x21", stMn, 255}, "at the top");
  // The menu shows no shortcut for any of it.
  for (QAction* item : W->Form1->N8->actions())
    EXPECT_TRUE(item->shortcut().isEmpty());

  W->Form1->close();
  const QByteArray settings = W->SettingsText();
  for (const char* line : {"pointSz=21\r\n", "curColorVal=255\r\n", "RColor=1\r\n", "GColor=0\r\n"})
    EXPECT_TRUE(settings.contains(line)) << line << " in " << settings.toStdString();
}

TEST_F(KeysTest, TextFieldsKeepWhatIsTyped)
{
  TForm1& f = *W->Form1;
  QTest::mouseClick(f.ToolButtonWt, Qt::LeftButton);
  Activate(&f);
  QTest::mouseClick(f.SpinEdit1, Qt::LeftButton, {}, QPoint(4, f.SpinEdit1->height() / 2));
  ASSERT_TRUE(f.SpinEdit1->hasFocus());
  QTest::keyClick(f.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
  for (Qt::Key key : {Qt::Key_3, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_BracketRight, Qt::Key_1})
    QTest::keyClick(f.SpinEdit1, key);
  // The field takes no bracket, and the bracket is no command either; nor is Ctrl+N, which the
  // field leaves to its window.
  QTest::keyClick(f.SpinEdit1, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(f.SpinEdit1->text(), QStringLiteral("3+-1"));
  EXPECT_FALSE(W->FormEdit->HasGrid());
  EXPECT_EQ(DownButton(f), stWt);
  EXPECT_EQ(W->State.PointSize, 1);

  // The overview's size list takes its typed text too.
  Activate(W->FormMap.get());
  QLineEdit* sizeText = W->FormMap->ComboBox1->lineEdit();
  sizeText->setFocus();
  sizeText->clear();
  for (Qt::Key key : {Qt::Key_2, Qt::Key_BracketRight, Qt::Key_Equal})
    QTest::keyClick(sizeText, key);
  EXPECT_EQ(sizeText->text(), QStringLiteral("2]="));
  EXPECT_EQ(DownButton(f), stWt);
  EXPECT_EQ(W->State.PointSize, 1);
}

TEST_F(KeysTest, NothingWhileAModalBoxIsUp)
{
  Activate(W->FormEdit.get());
  QDialog box(W->Form1.get());
  QTimer::singleShot(0, &box, [&] {
    for (QWidget* window : Windows())
      for (TKey key : {TKey{Qt::Key_3}, TKey{Qt::Key_BracketRight}, TKey{Qt::Key_N, Qt::ControlModifier}})
        QTest::keyClick(window, key.Key, key.Mods);
    box.reject();
  });
  box.exec();
  EXPECT_EQ(DownButton(*W->Form1), stNt);
  EXPECT_EQ(W->State.PointSize, 1);
  EXPECT_FALSE(W->FormEdit->HasGrid());
}

// Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Q run New, Load, Save and Exit with their prompts.
TEST_F(KeysTest, FileKeysRunTheMenuCommands)
{
  TForm1& f = *W->Form1;
  Activate(W->FormMap.get());
  Type(W->FormMap.get(), Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(W->FormEdit->HasGrid());
  EXPECT_EQ(W->FormEdit->windowTitle(), QStringLiteral("[Новый файл]"));

  W->FormEdit->PaintAt({}, 4, 4);
  W->FormEdit->GridMouseUp();
  Activate(W->FormEdit.get());
  const QString saved = W->PathOf(QStringLiteral("keys.png"));
  W->Dialogs.SaveAnswers = {saved};
  Type(W->FormEdit.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_FALSE(W->Doc.Modified);

  W->FormEdit->PaintAt({}, 12, 4);
  W->FormEdit->GridMouseUp();
  Activate(&f);
  W->Dialogs.ConfirmAnswers = {false};
  Type(&f, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(W->Dialogs.Questions, QStringList{QStringLiteral("Сохранить файл?")});
  EXPECT_EQ(W->Dialogs.OpenStartNames.size(), 1);

  W->FormEdit->PaintAt({}, 20, 4);
  W->FormEdit->GridMouseUp();
  W->Dialogs.ConfirmAnswers = {false};
  Type(&f, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(W->Dialogs.Questions.size(), 2);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(W->SettingsText().isEmpty());
}

// Shift with the left button fills the region; Ctrl with it fills with the eraser's white.
TEST_F(KeysTest, ShiftClickFillsTheRegionAsOneStep)
{
  ASSERT_NO_FATAL_FAILURE(OpenNewMap(W->Form1->ToolButtonWt, 30));
  TMouse& mouse = *Mouse;
  // A wall of land across column 10.
  QTest::mouseClick(W->Form1->ToolButtonld, Qt::LeftButton);
  mouse.Press(Qt::LeftButton, Centre(10, 0));
  mouse.Move(Centre(10, 63));
  mouse.Release(Qt::LeftButton, Centre(10, 63));
  W->Form1->SpinEdit1->setValue(70);
  W->Editor.MarkSaved();

  mouse.Press(Qt::LeftButton, Centre(3, 40), Qt::ShiftModifier);
  // The button still held: moving paints nothing.
  mouse.Move(Centre(30, 40), Qt::ShiftModifier);
  mouse.Release(Qt::LeftButton, Centre(30, 40), Qt::ShiftModifier);
  const TColor land70 = ColorForLevel(stLd, 70);
  EXPECT_EQ(W->Doc.GetCellColor(0, 0), land70);
  EXPECT_EQ(W->Doc.GetHeight(9, 63), 70);
  EXPECT_EQ(W->Doc.GetCellColor(10, 5), ColorForLevel(stLd, 30));
  EXPECT_EQ(W->Doc.GetCellColor(11, 5), ColorForLevel(stWt, 30));
  EXPECT_EQ(W->Doc.GetCellColor(30, 40), ColorForLevel(stWt, 30));
  EXPECT_EQ(PixelColor(W->FormEdit->GridImage(), 8 * 9 + 4, 8 * 63 + 4), land70);
  EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 9, 63), land70);
  EXPECT_TRUE(W->Doc.Modified);
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 2);

  W->FormEdit->Undo();
  EXPECT_EQ(W->Doc.GetCellColor(0, 0), ColorForLevel(stWt, 30));
  EXPECT_FALSE(W->Doc.Modified);

  // Ctrl and Shift: the eraser's white and level 0, over the wall.
  mouse.Press(Qt::LeftButton, Centre(10, 20), Qt::ShiftModifier | Qt::ControlModifier);
  mouse.Release(Qt::LeftButton, Centre(10, 20), Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(W->Doc.GetCellColor(10, 63), EraserColor);
  EXPECT_EQ(W->Doc.GetHeight(10, 0), 0);
  EXPECT_EQ(W->Doc.GetCellColor(11, 0), ColorForLevel(stWt, 30));
}

// P, S, R, L and F choose the pencil's mode, shown in the overview's panel 4 (empty for the
// pencil); a stroke then shapes levels and keeps types, and Ctrl still erases.
TEST_F(KeysTest, ModeKeysShapeLevelsAndShowInTheStatusBar)
{
  ASSERT_NO_FATAL_FAILURE(OpenNewMap(W->Form1->ToolButtonld, 100));
  TMouse& mouse = *Mouse;
  const struct {
    Qt::Key Key;
    const char* Panel;
    int LevelAt5;  // the level of cell (5, 5) after a click there, from 100
  } modes[] = {
    {Qt::Key_R, "выше", 101}, {Qt::Key_L, "ниже", 100}, {Qt::Key_F, "уровень", 30},
    {Qt::Key_S, "сглаж.", 92}, {Qt::Key_P, "", 30},  // smooth: (30 + 8 x 100) / 9
  };
  for (const auto& m : modes) {
    Activate(W->FormEdit.get());
    Type(W->FormEdit.get(), m.Key);
    EXPECT_EQ(W->FormMap->PanelText(4), QString::fromUtf8(m.Panel));
    // The level field says 30 now: the Level mode writes it, the pencil too.
    W->Form1->SpinEdit1->setValue(m.Key == Qt::Key_L ? 100 : 30);
    mouse.Press(Qt::LeftButton, Centre(5, 5));
    mouse.Release(Qt::LeftButton, Centre(5, 5));
    EXPECT_EQ(W->Doc.GetHeight(5, 5), m.LevelAt5) << m.Panel;
    EXPECT_EQ(W->Doc.GetCellColor(5, 5), ColorForLevel(stLd, m.LevelAt5)) << m.Panel;
    EXPECT_EQ(PixelColor(W->FormEdit->GridImage(), 8 * 5 + 4, 8 * 5 + 4), ColorForLevel(stLd, m.LevelAt5));
  }
  // In a sculpt mode Ctrl with the left button still erases.
  Type(W->FormEdit.get(), Qt::Key_R);
  mouse.Press(Qt::LeftButton, Centre(9, 9), Qt::ControlModifier);
  mouse.Release(Qt::LeftButton, Centre(9, 9), Qt::ControlModifier);
  EXPECT_EQ(W->Doc.GetCellColor(9, 9), EraserColor);
  // The mode is not stored: every start has the pencil.
  W->Form1->close();
  TWindows again(W->SettingsText());
  EXPECT_EQ(again.State.Mode, TPencilMode::Pencil);
  EXPECT_EQ(again.FormMap->PanelText(4), QString());
}

} // namespace
