// "Создать рельеф…", "Эрозия…" and the erode mode on the real windows: the menu entries and keys,
// the dialogs' values and preview, one step each with undo and redo, a selection, a cancelled run
// that leaves the map as it was.

#include "LandCells.h"
#include "LandDialogs.h"
#include "LevelWords.h"
#include "UnitMap.h"
#include "WindowsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs answer on the dialog of type T once it is the modal window, then the command.
template <typename T>
void Answer(const std::function<void()>& command, const std::function<void(T&)>& answer)
{
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answered = true;
    answer(*dialog);
  });
  command();
  EXPECT_TRUE(answered);
}

class LandTest : public WindowsTest {
protected:
  TCellBlock Map() const { return MapBlock(W->Doc); }
  // The map the land dialog makes: a 64 map of seed 5, 30 % water.
  void CreateLand()
  {
    Answer<TLandDialog>([&] { W->Form1->N15->trigger(); }, [](TLandDialog& d) {
      d.Size->setCurrentIndex(0);
      d.Seed->setValue(5);
      d.Water->setValue(30);
      QTest::mouseClick(d.Create, Qt::LeftButton);
    });
  }
  static TLandParams Made()
  {
    TLandParams p;
    p.Size = 64;
    p.Seed = 5;
    p.WaterShare = 30;
    return p;
  }
};

TEST_F(LandTest, FileMenuHasTheEntriesAfterNew)
{
  const QList<QAction*> items = W->Form1->N1->actions();
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Новый"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Создать рельеф…"));
  EXPECT_EQ(items[2]->text(), QStringLiteral("Эрозия…"));
}

TEST_F(LandTest, CreateMakesAMapAsOneStepAndTheDialogKeepsItsValues)
{
  QImage firstPreview;
  Answer<TLandDialog>([&] { W->Form1->N15->trigger(); }, [&](TLandDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Создать рельеф"));
    // The tool's defaults.
    EXPECT_EQ(d.Params(), TLandParams{});
    EXPECT_TRUE(d.Create->isDefault());
    d.Size->setCurrentIndex(0);
    d.Seed->setValue(5);
    firstPreview = d.Preview();
    d.Water->setValue(30);
    // The preview follows each value.
    EXPECT_EQ(d.Preview().size(), QSize(64, 64));
    EXPECT_NE(d.Preview(), firstPreview);
    const int seed = d.Seed->value();
    QTest::mouseClick(d.Random, Qt::LeftButton);
    EXPECT_NE(d.Seed->value(), seed);
    d.Seed->setValue(5);
    QTest::mouseClick(d.Create, Qt::LeftButton);
  });
  ASSERT_TRUE(W->FormEdit->HasGrid());
  ASSERT_EQ(W->Doc.MapSize, 64);
  EXPECT_EQ(Map(), GenerateLand(Made()));
  EXPECT_TRUE(W->Doc.Modified);
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 1);
  // The overview shows the new cells.
  EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 0, 0), W->Doc.GetCellColor(0, 0));

  W->FormEdit->Undo();
  EXPECT_NE(Map(), GenerateLand(Made()));
  EXPECT_FALSE(W->Doc.Modified);
  W->FormEdit->Redo();
  EXPECT_EQ(Map(), GenerateLand(Made()));

  // Again: the values last used, the size the map's; "Отмена" changes nothing.
  Answer<TLandDialog>([&] { W->Form1->N15->trigger(); }, [&](TLandDialog& d) {
    EXPECT_EQ(d.Params(), Made());
    EXPECT_FALSE(d.Size->isEnabled());
    d.Seed->setValue(6);
    QTest::mouseClick(d.Cancel, Qt::LeftButton);
  });
  EXPECT_EQ(Map(), GenerateLand(Made()));
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 1);
}

TEST_F(LandTest, ErosionOfASelectionIsOneStepAndTouchesNothingOutside)
{
  CreateLand();
  ASSERT_TRUE(W->FormEdit->HasGrid());
  // With relief shading on, the shades follow the eroded cells as they follow a stroke.
  Activate(W->FormEdit.get());
  QTest::keyClick(W->FormEdit.get(), Qt::Key_H);
  ASSERT_TRUE(W->FormMap->ReliefShown());
  const TCellBlock before = Map();
  const TCellRect selection{10, 12, 40, 50};
  W->FormEdit->Selection = selection;
  Answer<TErosionDialog>([&] { W->Form1->N16->trigger(); }, [](TErosionDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Эрозия"));
    EXPECT_TRUE(d.Apply->isDefault());
    d.Droplets->setValue(20000);
    d.Thermal->setValue(3);
    QTest::mouseClick(d.Apply, Qt::LeftButton);
  });
  const TCellBlock after = Map();
  int inside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::size_t i = after.Index(x, y);
      const bool changed = after.Colors[i] != before.Colors[i] || after.Levels[i] != before.Levels[i];
      const bool in = x >= selection.Left && x <= selection.Right && y >= selection.Top && y <= selection.Bottom;
      if (!in) {
        ASSERT_FALSE(changed) << x << "," << y;
      }
      inside += changed;
    }
  EXPECT_GT(inside, 50);
  TReliefShading fresh;
  fresh.ShadeAll(W->Doc);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(W->FormMap->Relief().At(x, y), fresh.At(x, y)) << x << "," << y;
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 2);
  // The shown grid holds the new cells.
  EXPECT_EQ(PixelColor(W->FormEdit->GridImage(), 8 * 20 + 4, 8 * 20 + 4), W->Doc.GetCellColor(20, 20));
  W->FormEdit->Undo();
  EXPECT_EQ(Map(), before);
}

TEST_F(LandTest, CancelledErosionLeavesTheMapAsItWas)
{
  CreateLand();
  const TCellBlock before = Map();
  bool sawProgress = false;
  Answer<TErosionDialog>([&] { W->Form1->N16->trigger(); }, [&](TErosionDialog& d) {
    d.Droplets->setValue(MaxDroplets);
    // The progress shows once the run is seen to take past a third of a second; its cancel ends
    // the run. Looked for until it is up, whenever the run first lets events through.
    auto* watch = new QTimer(W->Form1.get());
    QObject::connect(watch, &QTimer::timeout, watch, [&sawProgress, watch] {
      auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (!progress || !progress->isVisible())
        return;
      sawProgress = true;
      progress->cancel();
      watch->deleteLater();
      watch->stop();
    });
    watch->start(10);
    QTest::mouseClick(d.Apply, Qt::LeftButton);
  });
  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(Map(), before);
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 1);
}

TEST_F(LandTest, ErodeModeStrokeIsOneStepShownInPanelFour)
{
  CreateLand();
  Activate(W->FormEdit.get());
  QTest::keyClick(W->FormEdit.get(), Qt::Key_E);
  EXPECT_EQ(W->FormMap->PanelText(4), QStringLiteral("эрозия"));
  W->Form1->PointSizeClick(21);
  const TCellBlock before = Map();
  TMouse mouse(W->FormEdit->GridView);
  mouse.Press(Qt::LeftButton, QPoint(8 * 30 + 4, 8 * 30 + 4));
  mouse.Move(QPoint(8 * 34 + 4, 8 * 32 + 4));
  mouse.Release(Qt::LeftButton, QPoint(8 * 34 + 4, 8 * 32 + 4));
  EXPECT_NE(Map(), before);
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 2);
  QTest::keyClick(W->FormEdit.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Map(), before);
  QTest::keyClick(W->FormEdit.get(), Qt::Key_P);
  EXPECT_EQ(W->FormMap->PanelText(4), PencilModeWord(TPencilMode::Pencil));
}

TEST_F(LandTest, KeysOpenTheDialogs)
{
  Activate(W->Form1.get());
  Answer<TLandDialog>([&] { QTest::keyClick(W->Form1.get(), Qt::Key_G, Qt::ControlModifier); },
                      [](TLandDialog& d) { d.reject(); });
  EXPECT_FALSE(W->FormEdit->HasGrid());
  CreateLand();
  Activate(W->FormEdit.get());
  Answer<TErosionDialog>([&] { QTest::keyClick(W->FormEdit.get(), Qt::Key_E, Qt::ControlModifier); },
                         [](TErosionDialog& d) { d.reject(); });
  EXPECT_EQ(W->Editor.Steps().UndoSteps(), 1);
}

} // namespace
