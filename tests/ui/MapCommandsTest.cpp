// The whole-map keys from each window, the resize's question, the selection with copy, cut,
// paste and the floating block's flips, a foreign image refused from the clipboard, and the
// mirror, on the real windows.

#include "BlockImage.h"
#include "LevelEdit.h"
#include "PngFixtures.h"
#include "WindowsFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

namespace {

const QString ResizeQuestion = QStringLiteral("Часть карты будет потеряна. Продолжить?");
const TColor Land30 = ColorForLevel(stLd, 30);
const TColor Water90 = ColorForLevel(stWt, 90);

class MapCommandsTest : public WindowsTest {
protected:
  // A 64 map of land at 30 with one water cell at (0, 0), saved.
  void SetUp() override
  {
    WindowsTest::SetUp();
    QTest::mouseClick(W->Form1->ToolButtonld, Qt::LeftButton);
    W->Form1->SpinEdit1->setValue(30);
    W->NewMap(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W->FormEdit.get()));
    Mouse = std::make_unique<TMouse>(W->FormEdit->GridView);
    QTest::mouseClick(W->Form1->ToolButtonWt, Qt::LeftButton);
    W->Form1->SpinEdit1->setValue(90);
    Click(0, 0);
    W->Editor.MarkSaved();
  }
  void TearDown() override { Mouse.reset(); }
  static QPoint Centre(int x, int y) { return QPoint(8 * x + 4, 8 * y + 4); }
  void Click(int x, int y, Qt::KeyboardModifiers mods = {})
  {
    Mouse->Press(Qt::LeftButton, Centre(x, y), mods);
    Mouse->Release(Qt::LeftButton, Centre(x, y), mods);
  }
  void Drag(TCell from, TCell to)
  {
    Mouse->Press(Qt::LeftButton, Centre(from.X, from.Y));
    Mouse->Move(Centre(to.X, to.Y));
    Mouse->Release(Qt::LeftButton, Centre(to.X, to.Y));
  }
  TColor Cell(int x, int y) const { return W->Doc.GetCellColor(x, y); }
  TColor Shown(int x, int y) const { return PixelColor(W->FormEdit->GridImage(), 8 * x + 4, 8 * y + 4); }
  std::unique_ptr<TMouse> Mouse;
};

constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// Two markers, water at (0, 0) and a mountain at (2, 1): no two of the keys take both to the same
// cells, so a key wired to another command shows.
TEST_F(MapCommandsTest, WholeMapKeysActFromEveryWindowAsOneStepEach)
{
  QTest::mouseClick(W->Form1->ToolButtonMn, Qt::LeftButton);
  W->Form1->SpinEdit1->setValue(60);
  Click(2, 1);
  W->Editor.MarkSaved();
  const TColor mountain = ColorForLevel(stMn, 60);
  ASSERT_EQ(Cell(2, 1), mountain);
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    TCell WaterAt, MountainAt;
  } keys[] = {
    {Qt::Key_X, CtrlShift, {63, 0}, {61, 1}},    // flip left-right
    {Qt::Key_Y, CtrlShift, {0, 63}, {2, 62}},    // flip top-bottom
    {Qt::Key_R, CtrlShift, {63, 0}, {62, 2}},    // turn clockwise
    {Qt::Key_L, CtrlShift, {0, 63}, {1, 61}},    // turn back
    {Qt::Key_Right, CtrlAlt, {1, 0}, {3, 1}},    // shift, wrapping round
    {Qt::Key_Left, CtrlAlt, {63, 0}, {1, 1}},
    {Qt::Key_Down, CtrlAlt, {0, 1}, {2, 2}},
    {Qt::Key_Up, CtrlAlt, {0, 63}, {2, 0}},
    // The shift's second keys, for desktops that take Ctrl+Alt+arrows.
    {Qt::Key_Right, CtrlShift, {1, 0}, {3, 1}},
    {Qt::Key_Left, CtrlShift, {63, 0}, {1, 1}},
    {Qt::Key_Down, CtrlShift, {0, 1}, {2, 2}},
    {Qt::Key_Up, CtrlShift, {0, 63}, {2, 0}},
  };
  for (QWidget* window : {static_cast<QWidget*>(W->Form1.get()), static_cast<QWidget*>(W->FormMap.get()),
                          static_cast<QWidget*>(W->FormEdit.get())})
    for (const auto& k : keys) {
      SCOPED_TRACE(window->windowTitle().toStdString() + " key " + std::to_string(k.Key));
      ASSERT_NO_FATAL_FAILURE(Activate(window));
      Type(window, k.Key, k.Mods);
      for (const auto& [at, color] : {std::pair(k.WaterAt, Water90), std::pair(k.MountainAt, mountain)}) {
        EXPECT_EQ(Cell(at.X, at.Y), color) << at.X << "," << at.Y;
        EXPECT_EQ(Shown(at.X, at.Y), color) << at.X << "," << at.Y;
        EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, at.X, at.Y), color) << at.X << "," << at.Y;
      }
      EXPECT_EQ(Cell(0, 0), Land30);
      EXPECT_EQ(Cell(2, 1), Land30);
      EXPECT_TRUE(W->Doc.Modified);
      Type(window, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(Cell(0, 0), Water90);
      EXPECT_EQ(Cell(2, 1), mountain);
      EXPECT_EQ(Shown(0, 0), Water90);
      EXPECT_EQ(Shown(2, 1), mountain);
      EXPECT_FALSE(W->Doc.Modified);
    }
}

TEST_F(MapCommandsTest, ResizeFollowsTheSizeListAndAsksBeforeCropping)
{
  ASSERT_NO_FATAL_FAILURE(Activate(W->FormMap.get()));
  Type(W->FormMap.get(), Qt::Key_2, CtrlAlt);
  EXPECT_EQ(W->Doc.MapSize, 128);
  EXPECT_EQ(W->FormMap->ComboBox1->currentText(), QStringLiteral("128x128"));
  EXPECT_EQ(W->FormEdit->GridImage().width(), 128 * 8);
  // The new cells take the current colour and level, as New gives them.
  EXPECT_EQ(Cell(100, 120), Water90);
  EXPECT_EQ(W->Doc.GetHeight(127, 127), 90);
  EXPECT_EQ(Shown(100, 120), Water90);
  EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 127, 127), Water90);
  EXPECT_EQ(Cell(63, 63), Land30);
  EXPECT_TRUE(W->Dialogs.Questions.isEmpty());

  W->Dialogs.ConfirmAnswers = {false};
  Type(W->FormMap.get(), Qt::Key_1, CtrlAlt);
  EXPECT_EQ(W->Dialogs.Questions, QStringList{ResizeQuestion});
  EXPECT_EQ(W->Doc.MapSize, 128);

  W->Dialogs.ConfirmAnswers = {true};
  Type(W->FormMap.get(), Qt::Key_1, CtrlAlt);
  EXPECT_EQ(W->Doc.MapSize, 64);
  EXPECT_EQ(W->FormMap->ComboBox1->currentText(), QStringLiteral("64x64"));
  EXPECT_EQ(W->FormEdit->GridImage().width(), 64 * 8);
  EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 100, 100), W->FormMap->FaceColor());

  Type(W->FormMap.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(W->Doc.MapSize, 128);
  EXPECT_EQ(W->FormMap->ComboBox1->currentText(), QStringLiteral("128x128"));
  EXPECT_EQ(Shown(100, 120), Water90);
  Type(W->FormMap.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(W->Doc.MapSize, 64);
  EXPECT_EQ(W->FormEdit->GridImage().width(), 64 * 8);
  EXPECT_FALSE(W->Doc.Modified);
  // The list stays closed to the user while the editor holds the map.
  EXPECT_FALSE(W->FormMap->ComboBox1->isEnabled());
}

// What the overview tells the view beside it (the 3D view), in order.
struct TRecordingListener : TMapListener {
  QStringList Calls;
  void CellsChanged(const TCellRect&) override { Calls << QStringLiteral("cells"); }
  void MapReplaced() override { Calls << QStringLiteral("replaced"); }
};

// With relief on, a resize and its undo make the overview, its relief and the 3D view anew once:
// the step's cells are not shaded and sent again after it.
TEST_F(MapCommandsTest, AResizeRebuildsTheOverviewsViewsOnce)
{
  TRecordingListener listener;
  TMapListener* const view3d = W->FormMap->Listener;
  W->FormMap->AttachListener(&listener);
  W->FormMap->ShowRelief(true);
  ASSERT_NO_FATAL_FAILURE(Activate(W->FormMap.get()));
  Type(W->FormMap.get(), Qt::Key_2, CtrlAlt);
  ASSERT_EQ(W->Doc.MapSize, 128);
  EXPECT_EQ(listener.Calls, QStringList{QStringLiteral("replaced")});
  listener.Calls.clear();
  Type(W->FormMap.get(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(W->Doc.MapSize, 64);
  EXPECT_EQ(listener.Calls, QStringList{QStringLiteral("replaced")});
  // The next edit is shaded and sent as any.
  listener.Calls.clear();
  Click(5, 5);
  EXPECT_EQ(listener.Calls, QStringList{QStringLiteral("cells")});
  W->FormMap->AttachListener(view3d);
}

TEST_F(MapCommandsTest, SelectCopyPasteFlippedAndCutInOneStepEach)
{
  QWidget* edit = W->FormEdit.get();
  ASSERT_NO_FATAL_FAILURE(Activate(edit));
  Type(edit, Qt::Key_M);
  EXPECT_EQ(W->FormMap->PanelText(4), QStringLiteral("выдел."));
  Drag({0, 0}, {2, 1});
  ASSERT_TRUE(W->FormEdit->Selection);
  EXPECT_EQ(*W->FormEdit->Selection, (TCellRect{0, 0, 2, 1}));
  EXPECT_EQ(Cell(1, 1), Land30) << "selecting painted";
  // The outline is drawn over the grid, down the right edge of column 2, and never into it.
  const QImage shown = W->FormEdit->GridView->grab().toImage();
  for (int y : {3, 7, 11})
    EXPECT_NE(shown.pixel(23, y), W->FormEdit->GridImage().pixel(23, y)) << "no outline at 23," << y;
  EXPECT_EQ(PixelColor(W->FormEdit->GridImage(), 23, 5), Land30);
  Type(edit, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"));

  // The block floats on the pointer held by its middle, flipped left-right, and lands where clicked.
  Type(edit, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(W->FormEdit->Floating);
  Mouse->Move(Centre(21, 20));
  Type(edit, Qt::Key_X);
  Click(21, 20);
  EXPECT_FALSE(W->FormEdit->Floating);
  EXPECT_EQ(Cell(22, 19), Water90);
  EXPECT_EQ(Cell(20, 19), Land30);
  EXPECT_EQ(Shown(22, 19), Water90);
  Type(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell(22, 19), Land30);

  // Turned a quarter clockwise: the top-left water comes to the top-right; half off the map.
  Type(edit, Qt::Key_V, Qt::ControlModifier);
  Mouse->Move(Centre(63, 40));
  Type(edit, Qt::Key_Z);
  Click(63, 40);
  // A 2 x 3 block held by (1, 1): its top-left at (62, 39), water at its top-right (63, 39).
  EXPECT_EQ(Cell(63, 39), Water90);
  EXPECT_EQ(Cell(62, 39), Land30);

  // Cut: copied and erased as one step; Esc drops the selection.
  Type(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Cell(0, 0), EraserColor);
  EXPECT_EQ(Cell(2, 1), EraserColor);
  EXPECT_EQ(Cell(3, 1), Land30);
  Type(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell(0, 0), Water90);
  Type(edit, Qt::Key_Delete);
  EXPECT_EQ(Cell(1, 0), EraserColor);
  Type(edit, Qt::Key_Escape);
  EXPECT_FALSE(W->FormEdit->Selection);
  Type(edit, Qt::Key_P);
  EXPECT_EQ(W->FormMap->PanelText(4), QString());
}

TEST_F(MapCommandsTest, AMovingPreviewLeavesNoTrailOnScreen)
{
  // A move repaints only the cells whose look changes; a cell left out shows as a trail. Blocks
  // of stripes, where neighbours agree in one direction and differ in the other, and of noise,
  // past which a move repaints both places whole; steps of a cell, diagonal, a jump past the
  // block's side, and over the map's edge.
  const auto put = [](const TCellBlock& block) {
    auto* data = new QMimeData;
    const std::string png = EncodeBlockPng(block);
    data->setData(QStringLiteral("image/png"), QByteArray(png.data(), qsizetype(png.size())));
    QGuiApplication::clipboard()->setMimeData(data);
  };
  TCellBlock stripes(6, 5);
  TCellBlock noise(24, 24);
  for (int y = 0; y < stripes.Height; ++y)
    for (int x = 0; x < stripes.Width; ++x)
      stripes.Colors[stripes.Index(x, y)] = ColorForLevel(x % 3 ? stLd : stWt, 40);
  for (std::size_t i = 0; i < noise.Colors.size(); ++i)
    noise.Colors[i] = ColorForLevel(i * 7919 % 5 < 2 ? stMn : stWt, int(i % 200));
  const QPoint steps[] = {{1, 0}, {1, 0}, {0, 1}, {-1, -1}, {0, 2}, {-3, 0}, {30, 0}, {1, 1}, {0, 30}, {2, 1}};
  ASSERT_NO_FATAL_FAILURE(Activate(W->FormEdit.get()));
  for (int pitch : {8, 2, 16})
    for (const TCellBlock* block : {&stripes, &noise}) {
      W->FormEdit->ZoomAt(pitch, {0, 0});
      put(*block);
      SCOPED_TRACE("block " + std::to_string(block->Width) + " wide");
      TMouse mouse(W->FormEdit->GridView);
      const QPoint cell(20, 20);
      mouse.Move(cell * pitch);
      W->FormEdit->PasteBlock();
      ASSERT_TRUE(W->FormEdit->Floating);
      const QRect shown = W->FormEdit->GridView->visibleRegion().boundingRect();
      ASSERT_NO_FATAL_FAILURE(
          WalkWithoutTrail(mouse, *W->FormEdit->GridView, shown, cell, pitch, {pitch / 2, pitch / 2}, steps));
      Type(W->FormEdit.get(), Qt::Key_Escape);
      ASSERT_FALSE(W->FormEdit->Floating);
    }
}

TEST_F(MapCommandsTest, AForeignImageOnTheClipboardIsRefused)
{
  const struct {
    const char* Name;
    QByteArray Png;
  } cases[] = {
    {"too large", QByteArray::fromStdString(SolidRgbaPng(300, 2))},
    {"not a png", QByteArray("GIF89a")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* data = new QMimeData;
    data->setData("image/png", c.Png);
    QGuiApplication::clipboard()->setMimeData(data);
    W->Dialogs.Errors.clear();
    ASSERT_NO_FATAL_FAILURE(Activate(W->FormEdit.get()));
    Type(W->FormEdit.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(W->Dialogs.Errors.size(), 1);
    EXPECT_TRUE(W->Dialogs.Errors[0].startsWith(QString::fromUtf8(NotABlockMessage))) << W->Dialogs.Errors[0].toStdString();
    EXPECT_FALSE(W->FormEdit->Floating);
  }
}

TEST_F(MapCommandsTest, MirrorPaintsTheImagesAndShowsItsAxes)
{
  QWidget* edit = W->FormEdit.get();
  ASSERT_NO_FATAL_FAILURE(Activate(edit));
  Type(edit, Qt::Key_K);
  Type(edit, Qt::Key_K);
  Type(edit, Qt::Key_K);
  EXPECT_EQ(W->FormEdit->Mirror, TMirror::Both);
  const int steps = W->Editor.Steps().UndoSteps();
  Click(5, 6);
  for (const TCell c : {TCell{5, 6}, TCell{58, 6}, TCell{5, 57}, TCell{58, 57}})
    EXPECT_EQ(Cell(c.X, c.Y), Water90) << c.X << "," << c.Y;
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), steps + 1);
  const QImage shown = W->FormEdit->GridView->grab().toImage();
  EXPECT_NE(shown.pixel(256, 100), W->FormEdit->GridImage().pixel(256, 100)) << "no axis drawn";
  EXPECT_EQ(W->FormEdit->GridImage().pixel(256, 100), qRgb(0, 0, 0)) << "the axis went into the picture";
  Type(edit, Qt::Key_K);
  EXPECT_EQ(W->FormEdit->Mirror, TMirror::Off);
}

// At every zoom a drag selects and a click places in the cells the pencil would take there; a
// Space drag or a middle drag pans, and neither selects nor places.
TEST_F(MapCommandsTest, SelectAndPlaceInCellsAtEveryZoomButNotWhilePanning)
{
  QWidget* edit = W->FormEdit.get();
  ASSERT_NO_FATAL_FAILURE(Activate(edit));
  Type(edit, Qt::Key_M);
  for (const int pitch : {2, 16, 32}) {
    SCOPED_TRACE(pitch);
    W->FormEdit->ZoomAt(pitch, {0, 0});
    ASSERT_EQ(W->FormEdit->Pitch(), pitch);
    // The last pixel of a cell's first row: one pixel on, the pencil would take the next cell.
    const auto at = [pitch](int x, int y) { return QPoint(pitch * x + pitch - 1, pitch * y); };
    Mouse->Press(Qt::LeftButton, at(0, 0));
    Mouse->Move(at(3, 2));
    Mouse->Release(Qt::LeftButton, at(3, 2));
    ASSERT_TRUE(W->FormEdit->Selection);
    EXPECT_EQ(*W->FormEdit->Selection, (TCellRect{0, 0, 3, 2}));
    // The light tone runs down the outline's right edge at this pitch, and not a column on.
    const QImage shown = W->FormEdit->GridView->grab(QRect(0, 0, 5 * pitch, 3 * pitch)).toImage();
    const auto whiteIn = [&](int x) {
      int n = 0;
      for (int y = 0; y < 3 * pitch; ++y)
        n += shown.pixel(x, y) == qRgb(255, 255, 255);
      return n;
    };
    EXPECT_GT(whiteIn(4 * pitch - 1), 0);
    EXPECT_EQ(whiteIn(4 * pitch + pitch / 2), 0);

    Type(edit, Qt::Key_C, Qt::ControlModifier);
    const int steps = W->Editor.Steps().UndoSteps();
    Type(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(W->FormEdit->Floating);
    // Neither pan places the block nor drops the selection.
    QTest::keyPress(edit, Qt::Key_Space);
    Mouse->Press(Qt::LeftButton, at(30, 30));
    Mouse->Move(at(31, 31));
    Mouse->Release(Qt::LeftButton, at(31, 31));
    QTest::keyRelease(edit, Qt::Key_Space);
    Mouse->Press(Qt::MiddleButton, at(30, 30));
    Mouse->Release(Qt::MiddleButton, at(30, 30));
    EXPECT_TRUE(W->FormEdit->Floating);
    EXPECT_TRUE(W->FormEdit->Selection);
    EXPECT_EQ(W->Editor.Steps().UndoSteps(), steps);
    // The 4 x 3 block is held by (2, 1): clicked at (10, 10), its water lands at (8, 9).
    Mouse->Move(at(10, 10));
    Mouse->Press(Qt::LeftButton, at(10, 10));
    Mouse->Release(Qt::LeftButton, at(10, 10));
    EXPECT_FALSE(W->FormEdit->Floating);
    EXPECT_EQ(Cell(8, 9), Water90);
    EXPECT_EQ(Cell(7, 9), Land30);
    EXPECT_EQ(Cell(9, 9), Land30);
    Type(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(8, 9), Land30);
    Type(edit, Qt::Key_Escape);
  }
}

} // namespace
