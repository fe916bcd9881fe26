/*
 * Tests the main window through the shared windows fixture: its defaults when no settings file
 * exists, the tool buttons, the level field and slider, the tab order, the legend and the
 * point-size items. The settings cases instead build their own TWindows from a given settings
 * text, check what the windows show, then close the main window and look for a line written back.
 * The TWindowsTest cases all work on the fixture's W, and the StartUp cases on windows of their
 * own.
 */
#include "LevelEdit.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

// Panel 0 of the overview window holds the word for the current type's level, the word the
// status-text steps below check.
QString Panel0(const TWindows& w)
{
  return w.FormMap->PanelText(0);
}

TEST_F(WindowsTest, StartsWithDefaultsWithoutSettingsFile)
{
  const TForm1& f = *W->Form1;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Veltrana v. 1.0.1"));
  W->Form1->show();
  // The size is read after show, when the layout has been applied; equal minimum and maximum sizes
  // below mean the window cannot be resized.
  EXPECT_EQ(f.centralWidget()->size(), QSize(188, 368));
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  // Every menu fits the fixed width: none is pushed behind the overflow button of its row.
  for (const QMenuBar* bar : f.findChildren<QMenuBar*>())
    for (QAction* menu : bar->actions()) {
      const QRect item = bar->actionGeometry(menu);
      // The rectangle must be valid and end left of the bar's right edge, so an item that does not
      // fit fails here with its caption.
      EXPECT_TRUE(item.isValid() && item.right() < bar->width()) << menu->text().toStdString();
    }
  W->Form1->hide();
  EXPECT_EQ(DownButton(f), stNt);
  EXPECT_EQ(f.Label1->text(), QString());
  EXPECT_FALSE(f.SpinEdit1->isEnabled());
  EXPECT_FALSE(f.TrackBar1->isEnabled());
  EXPECT_EQ(f.SpinEdit1->value(), 0);
  EXPECT_TRUE(f.N111->isChecked());
  EXPECT_FALSE(f.N13->isChecked());
  EXPECT_TRUE(f.ShowWizard);
  // Point size 1 agrees with N111 being the checked item above.
  EXPECT_EQ(W->State.PointSize, 1);
  EXPECT_EQ(SwatchColor(f), ColorBlack);
  EXPECT_EQ(W->FormMap->ComboItemIndex(), 0);
  // With no settings the size list sits on entry 0, which is the 64 map; the settings cases pair
  // entry 2 with 256 and entry -1 with 0.
  EXPECT_EQ(W->Doc.MapSize, 64);
  EXPECT_EQ(Panel0(*W), QStringLiteral("Высота"));
  EXPECT_EQ(W->FormMap->PanelText(2), QStringLiteral("Крутизна"));
  EXPECT_FALSE(W->Doc.Modified);
  EXPECT_FALSE(W->FormEdit->isVisible());
  EXPECT_TRUE(W->FormMap->isVisible());
}

TEST(StartUp, FirstActivationIsPendingAfterCreation)
{
  TMapDocument doc;
  TMapEditor editor(doc);
  TDrawingState state;
  TFakeDialogs dialogs;
  // The form is built by hand with a settings folder that does not exist, and is never shown, so
  // FirstActivation is checked before any activation could clear it.
  TForm1 form1(doc, editor, state, dialogs, QStringLiteral("/nonexistent-folder/"));
  EXPECT_TRUE(form1.FirstActivation);
}

struct TStartCase {
  const char* Name;
  const char* Settings;
  TSurfaceType Type;
  int Level;
  int PointSize;
  const char* MarkedItem;  // caption of the checked point size item
  int SizeEntry;           // selected entry, -1 for none
  int MapSize;
  // The level word expected in panel 0 for the type read from the settings.
  const char* Panel0;
  bool ShowWizard;
  const char* WrittenBack;  // a line the close writes
};

void PrintTo(const TStartCase& c, std::ostream* os)
{
  *os << c.Name;
}

class StartUpTest : public testing::TestWithParam<TStartCase> {};

TEST_P(StartUpTest, ShowsStoredValuesAndWritesThemBack)
{
  const TStartCase& c = GetParam();
  // The settings bytes are handed to the windows as the stored file, so everything below reflects
  // what was parsed.
  TWindows w(QByteArray(c.Settings));
  const TForm1& f = *w.Form1;
  EXPECT_EQ(DownButton(f), c.Type);
  EXPECT_EQ(w.State.SurfaceType, c.Type);
  EXPECT_EQ(f.SpinEdit1->value(), c.Level);
  EXPECT_EQ(w.State.Level, c.Level);
  EXPECT_EQ(f.SpinEdit1->isEnabled(), c.Type != stNt);
  // The slider runs reversed for land and mountains: land at level 30 puts it at 225, water at 30
  // leaves it at 30.
  EXPECT_EQ(f.TrackBar1->value(), c.Type == stLd || c.Type == stMn ? 255 - c.Level : c.Level);
  EXPECT_EQ(w.State.CurrentColor, ColorForLevel(c.Type, c.Level));
  EXPECT_EQ(SwatchColor(f), ColorForLevel(c.Type, c.Level));
  EXPECT_EQ(w.State.PointSize, c.PointSize);
  EXPECT_EQ(f.PointSizeGroup->checkedAction()->text(), QString::fromUtf8(c.MarkedItem));
  EXPECT_EQ(w.FormMap->ComboItemIndex(), c.SizeEntry);
  EXPECT_EQ(w.Doc.MapSize, c.MapSize);
  EXPECT_EQ(Panel0(w), QString::fromUtf8(c.Panel0));
  EXPECT_EQ(f.ShowWizard, c.ShowWizard);

  w.Form1->close();
  EXPECT_TRUE(w.Dialogs.Errors.isEmpty());
  // Written lines end in CRLF, as the stored text does, so the search appends it to the line.
  EXPECT_TRUE(w.SettingsText().contains(QByteArray(c.WrittenBack) + "\r\n")) << w.SettingsText().toStdString();
}

// Worked cases: 0x15 and $7 are both read as hex, giving 21 and 7; point size 4 is on no menu
// item, so 1х1 stays checked while the pencil is 4; level 300 clamps to 255 and is written so, -5
// to 0; size index 7 is outside the list, leaving no entry, a 0 map and -1 written back; blue and
// red both set give water; section and keys match in any case, and Wizard=yes is read as on and
// written as 1.
INSTANTIATE_TEST_SUITE_P(Settings, StartUpTest, testing::Values(
  TStartCase{"PointSizeOffTheMenu", "[Optins]\r\npointSz=4\r\n", stNt, 0, 4, "1х1", 0, 64, "Высота", true, "pointSz=4"},
  TStartCase{"PointSizeHex", "[Optins]\r\npointSz=0x15\r\n", stNt, 0, 21, "21x21", 0, 64, "Высота", true, "pointSz=21"},
  TStartCase{"PointSizeDollarHex", "[Optins]\r\npointSz=$7\r\n", stNt, 0, 7, "7х7", 0, 64, "Высота", true, "pointSz=7"},
  TStartCase{"LevelAboveRange", "[Optins]\r\ncurColorVal=300\r\nGColor=1\r\n", stLd, 255, 1, "1х1", 0, 64, "Высота", true,
             "curColorVal=255"},
  TStartCase{"LevelBelowRange", "[Optins]\r\ncurColorVal=-5\r\nRColor=1\r\n", stMn, 0, 1, "1х1", 0, 64, "Высота", true, "RColor=1"},
  TStartCase{"SizeIndexOutside", "[Optins]\r\nmapSzIndex=7\r\n", stNt, 0, 1, "1х1", -1, 0, "Высота", true, "mapSzIndex=-1"},
  TStartCase{"SizeIndexMinusOne", "[Optins]\r\nmapSzIndex=-1\r\nWizard=0\r\n", stNt, 0, 1, "1х1", -1, 0, "Высота", false, "Wizard=0"},
  TStartCase{"BlueWinsOverRed", "[Optins]\r\nmapSzIndex=2\r\nRColor=1\r\nBColor=1\r\ncurColorVal=40\r\n", stWt, 40, 1, "1х1", 2, 256,
             "Глубина", true, "BColor=1"},
  TStartCase{"KeysInOtherCase", "[OPTINS]\r\nCURCOLORVAL=30\r\ngcolor=1\r\nWizard=yes\r\n", stLd, 30, 1, "1х1", 0, 64, "Высота", true,
             "Wizard=1"}),
  [](const testing::TestParamInfo<TStartCase>& info) { return std::string(info.param.Name); });

TEST(StartUp, FirstCloseWritesTheEightLines)
{
  TWindows w;
  w.Form1->close();
  // A first close with nothing stored writes the section and seven keys with their default values.
  EXPECT_EQ(w.SettingsText(), QByteArray("[Optins]\r\nmapSzIndex=0\r\npointSz=1\r\ncurColorVal=0\r\nRColor=0\r\n"
                                         "GColor=0\r\nBColor=0\r\nWizard=1\r\n"));
}

TEST_F(WindowsTest, ToolButtonsKeepExactlyOneDownAndSetTheStatusText)
{
  TForm1& f = *W->Form1;
  const struct {
    QToolButton* Button;
    TSurfaceType Type;
    const char* Label;
    const char* Panel0;
  } steps[] = {
    {f.ToolButtonWt, stWt, "Глубина", "Глубина"},
    {f.ToolButtonWt, stWt, "Глубина", "Глубина"},  // a press on the button already down
    {f.ToolButtonNt, stNt, "", "Глубина"},         // the empty type leaves the status text
    {f.ToolButtonMn, stMn, "Высота", "Высота"},
    {f.ToolButtonld, stLd, "Высота", "Высота"},
  };
  for (const auto& s : steps) {
    QTest::mouseClick(s.Button, Qt::LeftButton);
    EXPECT_EQ(DownButton(f), s.Type);
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8(s.Label));
    EXPECT_EQ(Panel0(*W), QString::fromUtf8(s.Panel0));
    // The slider is enabled only for a non-empty type.
    EXPECT_EQ(f.TrackBar1->isEnabled(), s.Type != stNt);
  }
}

TEST_F(WindowsTest, LevelFieldAndSliderFollowEachOther)
{
  TForm1& f = *W->Form1;
  const struct {
    QToolButton* Button;
    bool SetSlider;  // else the field
    int Value;
    int Level;
    int Position;
    TColor Color;
  } steps[] = {
    {f.ToolButtonWt, false, 100, 100, 100, RGBColor(0, 0, 190)},
    {f.ToolButtonWt, true, 30, 30, 30, RGBColor(0, 0, 225)},
    {f.ToolButtonld, true, 0, 255, 0, RGBColor(0, 113, 0)},
    {f.ToolButtonld, false, 100, 100, 155, RGBColor(0, 190, 0)},
    {f.ToolButtonMn, true, 255, 0, 255, RGBColor(240, 0, 0)},
    {f.ToolButtonWt, false, 300, 255, 255, RGBColor(0, 0, 113)},  // clamped by the field
  };
  // The type is chosen first, since it decides how the value maps to the slider and the colour;
  // the field's own range clamps 300 to 255.
  for (const auto& s : steps) {
    QTest::mouseClick(s.Button, Qt::LeftButton);
    if (s.SetSlider)
      f.TrackBar1->setValue(s.Value);
    else
      f.SpinEdit1->setValue(s.Value);
    EXPECT_EQ(f.SpinEdit1->value(), s.Level);
    EXPECT_EQ(W->State.Level, s.Level);
    EXPECT_EQ(f.TrackBar1->value(), s.Position);
    EXPECT_EQ(W->State.CurrentColor, s.Color);
    EXPECT_EQ(SwatchColor(f), s.Color);
  }
}

TEST_F(WindowsTest, LevelTypedAndStepped)
{
  TForm1& f = *W->Form1;
  QTest::mouseClick(f.ToolButtonMn, Qt::LeftButton);
  // Selecting all first makes the typed digits replace the value instead of adding to it; for
  // mountains 77 puts the slider at 255 - 77 = 178, and Up steps the level by one.
  f.SpinEdit1->selectAll();
  QTest::keyClicks(f.SpinEdit1, "77");
  EXPECT_EQ(W->State.Level, 77);
  EXPECT_EQ(f.TrackBar1->value(), 178);
  QTest::keyClick(f.SpinEdit1, Qt::Key_Up);
  EXPECT_EQ(W->State.Level, 78);
  EXPECT_EQ(W->State.CurrentColor, RGBColor(201, 0, 0));
}

TEST_F(WindowsTest, TabSkipsTheToolButtons)
{
  TForm1& f = *W->Form1;
  QTest::mouseClick(f.ToolButtonWt, Qt::LeftButton);
  f.show();
  f.activateWindow();
  // Focus and Tab only work in an active window, so the test waits for activation before walking
  // the chain.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.TrackBar1->setFocus();
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  // From the slider Tab goes to the wizard button, the field and back to the slider, passing over
  // every tool button.
  EXPECT_EQ(visited, (std::vector<QWidget*>{f.TrackBar1, f.ButtonWizard, f.SpinEdit1, f.TrackBar1}));
}

TEST_F(WindowsTest, EmptyTypeKeepsTheLevelInTheDisabledField)
{
  TForm1& f = *W->Form1;
  QTest::mouseClick(f.ToolButtonld, Qt::LeftButton);
  f.SpinEdit1->setValue(40);
  QTest::mouseClick(f.ToolButtonNt, Qt::LeftButton);
  EXPECT_EQ(f.SpinEdit1->value(), 40);
  EXPECT_FALSE(f.SpinEdit1->isEnabled());
  // Land at 40 put the slider at 255 - 40 = 215; choosing the empty type moves neither the slider
  // nor the disabled field, only the colour goes black.
  EXPECT_EQ(f.TrackBar1->value(), 215);  // the slider stays as it was
  EXPECT_EQ(W->State.CurrentColor, ColorBlack);
}

TEST_F(WindowsTest, LegendPressPicksTypeAndLevel)
{
  TForm1& f = *W->Form1;
  f.show();
  const struct {
    int Row;
    Qt::MouseButton Button;
    TSurfaceType Type;
    int Level;
    const char* Panel0;
  } presses[] = {
    {80, Qt::LeftButton, stLd, 85, "Высота"},
    {71, Qt::RightButton, stMn, 4, "Высота"},
    {72, Qt::MiddleButton, stLd, 255, "Высота"},
    {85, Qt::LeftButton, stWt, 2, "Глубина"},
    {0, Qt::LeftButton, stMn, 255, "Высота"},
  };
  // Press and release on the legend's row choose type and level whatever the mouse button; the x
  // of 60 stays the same.
  for (const auto& p : presses) {
    QTest::mousePress(f.Image1, p.Button, {}, QPoint(60, p.Row));
    QTest::mouseRelease(f.Image1, p.Button, {}, QPoint(60, p.Row));
    EXPECT_EQ(DownButton(f), p.Type) << p.Row;
    EXPECT_EQ(W->State.Level, p.Level) << p.Row;
    EXPECT_EQ(Panel0(*W), QString::fromUtf8(p.Panel0)) << p.Row;
    EXPECT_EQ(SwatchColor(f), ColorForLevel(p.Type, p.Level)) << p.Row;
  }
  // At the level already shown the swatch is still repainted.
  f.ImageCurColor->Image.fill(Qt::white);
  QTest::mousePress(f.Image1, Qt::LeftButton, {}, QPoint(10, 0));
  QTest::mouseRelease(f.Image1, Qt::LeftButton, {}, QPoint(10, 0));
  EXPECT_EQ(SwatchColor(f), RGBColor(113, 0, 0));
  f.hide();
}

TEST_F(WindowsTest, PointSizeItemsSetThePencil)
{
  TForm1& f = *W->Form1;
  const std::pair<QAction*, int> items[] = {{f.N551, 5}, {f.N21x211, 21}, {f.N331, 3}, {f.N111, 1}, {f.N991, 9}};
  // The items share PointSizeGroup, so each trigger leaves exactly that item checked while the
  // pencil takes its size.
  for (const auto& [item, size] : items) {
    item->trigger();
    EXPECT_EQ(W->State.PointSize, size);
    EXPECT_EQ(f.PointSizeGroup->checkedAction(), item);
  }
  EXPECT_EQ(f.N111->text(), QString::fromUtf8("1х1"));
  EXPECT_EQ(f.N21x211->text(), QStringLiteral("21x21"));
}

} // namespace
