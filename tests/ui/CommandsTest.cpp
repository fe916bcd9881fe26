/*
 * Drives the main window's New, Open, Save and Exit commands through their actions on a fresh
 * window set, with dialog answers scripted ahead. Each test then checks the document, the map and
 * edit windows, the questions and errors the dialogs recorded, and the settings file. A queued
 * answer is used once: when a dialog has no answer left it acts as cancelled, and a Yes to the
 * save question opens the save dialog. PaintSomething gives a modified map, so the save question
 * comes up.
 */
#include "LevelEdit.h"
#include "MapFile.h"
#include "MapFixtures.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

namespace {

// The question a command asks before it drops a modified map, compared with the questions the
// dialogs recorded.
const QString SavePrompt = QStringLiteral("Сохранить файл?");

// A modified 64 map with one painted cell.
void PaintSomething(TWindows& w)
{
  w.NewMap(0);
  // Size entry 0 is the 64 map and the edit grid draws 8 pixels a cell, so the point (26, 34)
  // falls inside cell (3, 4), the cell the later tests read back.
  w.FormEdit->PaintAt({}, 8 * 3 + 2, 8 * 4 + 2);
  ASSERT_TRUE(w.Doc.Modified);
}

TColor Checker(int x, int y)
{
  // Neighbouring cells alternate between blue and green, with shades that change with x and y, so
  // a swapped or shifted cell reads back wrong: (0, 0) gives green 100 and (1, 0) gives blue 199.
  return (x + y) % 2 ? RGBColor(0, 0, TColor(200 - x % 50)) : RGBColor(0, TColor(100 + y % 100), 0);
}

TEST_F(WindowsTest, NewFillsTheChosenSizeWithTypeAndLevel)
{
  TForm1& f = *W->Form1;
  // Set outside the 128 map that New makes; it must read 0 afterwards, so nothing of the old
  // raster is kept.
  W->Doc.SetHeight(200, 200, 9);
  QTest::mouseClick(f.ToolButtonld, Qt::LeftButton);
  f.SpinEdit1->setValue(20);
  // Entry 1 is the 128 map; at 8 pixels a cell its edit grid is 1024 by 1024.
  W->NewMap(1);
  EXPECT_EQ(W->Doc.MapSize, 128);
  EXPECT_TRUE(W->FormEdit->isVisible());
  EXPECT_EQ(W->FormEdit->windowTitle(), QStringLiteral("[Новый файл]"));
  EXPECT_EQ(W->FormEdit->GridImage().size(), QSize(1024, 1024));
  EXPECT_EQ(W->Doc.GetHeight(127, 127), 20);
  EXPECT_EQ(W->Doc.GetHeight(200, 200), 0);
  EXPECT_EQ(W->Doc.GetCellColor(127, 0), RGBColor(0, 230, 0));
  EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 127, 127), RGBColor(0, 230, 0));
  EXPECT_FALSE(W->FormMap->ComboBox1->isEnabled());
  EXPECT_TRUE(W->Doc.CurrentFileName.empty());
  EXPECT_FALSE(W->Doc.Modified);
  EXPECT_TRUE(W->Dialogs.Questions.isEmpty());
}

TEST_F(WindowsTest, EmptyTypeNewFillsBlackWithTheKeptLevel)
{
  TForm1& f = *W->Form1;
  QTest::mouseClick(f.ToolButtonWt, Qt::LeftButton);
  f.SpinEdit1->setValue(33);
  // The empty type is picked after the level was set with another type, so the new map is black
  // but keeps level 33.
  QTest::mouseClick(f.ToolButtonNt, Qt::LeftButton);
  W->NewMap(0);
  EXPECT_EQ(W->Doc.GetCellColor(10, 10), ColorBlack);
  EXPECT_EQ(W->Doc.GetHeight(10, 10), 33);
}

TEST_F(WindowsTest, NewOnAModifiedMapAsksFirst)
{
  PaintSomething(*W);
  // No: the new map replaces the painted one.
  W->Form1->N2->trigger();
  EXPECT_EQ(W->Dialogs.Questions, QStringList{SavePrompt});
  // Cell (3, 4) is the painted one; it is black again after the No.
  EXPECT_EQ(W->Doc.GetCellColor(3, 4), ColorBlack);
  EXPECT_FALSE(W->Doc.Modified);

  // Yes, then the save dialog cancelled: the command ends and the painting stays.
  W->FormEdit->PaintAt({}, 8 * 3 + 2, 8 * 4 + 2);
  W->Form1->ToolButtonMnClick();
  W->FormEdit->PaintAt({}, 8 * 3 + 2, 8 * 4 + 2);
  // No save answer is queued, so the save dialog that follows the Yes is cancelled.
  W->Dialogs.ConfirmAnswers = {true};
  W->Form1->N2->trigger();
  EXPECT_EQ(W->Doc.GetCellColor(3, 4), RGBColor(240, 0, 0));
  EXPECT_TRUE(W->Doc.Modified);
}

TEST_F(WindowsTest, SaveWritesTheMapAndClearsModified)
{
  PaintSomething(*W);
  const QString path = W->PathOf(QStringLiteral("map.png"));
  W->Dialogs.SaveAnswers = {path};
  W->Form1->N5->trigger();
  EXPECT_FALSE(W->Doc.Modified);
  EXPECT_TRUE(QFile::exists(path));
  // Saving to a path does not make it the current file name; only a load sets it.
  EXPECT_TRUE(W->Doc.CurrentFileName.empty());
  EXPECT_EQ(W->Dialogs.SaveSuffixes, QStringList{QStringLiteral("PNG")});
  EXPECT_TRUE(W->Dialogs.Errors.isEmpty()) << W->Dialogs.Errors.join('|').toStdString();

  // Cancelled: nothing changes.
  W->FormEdit->PaintAt({}, 2, 2);
  W->Form1->N5->trigger();
  EXPECT_TRUE(W->Doc.Modified);
}

TEST_F(WindowsTest, FailedSaveKeepsModifiedAndShowsTheError)
{
  PaintSomething(*W);
  // A plain file named plain means plain/map.png cannot be created, so the save fails in the file
  // system.
  QFile plain(W->PathOf(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  W->Dialogs.SaveAnswers = {W->PathOf(QStringLiteral("plain/map.png"))};
  W->Form1->N5->trigger();
  EXPECT_TRUE(W->Doc.Modified);
  ASSERT_EQ(W->Dialogs.Errors.size(), 1);
  EXPECT_TRUE(W->Dialogs.Errors[0].startsWith(QStringLiteral("Cannot create file"))) << W->Dialogs.Errors[0].toStdString();
}

TEST_F(WindowsTest, LoadShowsTheFileInAllThreeStores)
{
  const QString path = W->PathOf(QStringLiteral("checker.png"));
  // A 128 checkered map whose heights, (2x + y) mod 256, differ from cell to cell.
  WriteMapPng(path, 128, 128, [](int x, int y) { return TCellFixture{Checker(x, y), (x * 2 + y) % 256}; });
  W->Dialogs.OpenAnswers = {path};
  W->Form1->N3->trigger();
  ASSERT_TRUE(W->Dialogs.Errors.isEmpty()) << W->Dialogs.Errors.join('|').toStdString();
  // The first open dialog starts with no file name.
  EXPECT_EQ(W->Dialogs.OpenStartNames, QStringList{QString()});
  EXPECT_EQ(W->Doc.MapSize, 128);
  EXPECT_EQ(W->FormMap->ComboItemIndex(), 1);
  EXPECT_FALSE(W->FormMap->ComboBox1->isEnabled());
  EXPECT_EQ(W->FormEdit->windowTitle(), path);
  EXPECT_TRUE(W->FormEdit->isVisible());
  EXPECT_EQ(W->Doc.CurrentFileName, path.toStdString());
  // Corners and inner cells, each read from the document, from the map image at one pixel a cell
  // and from the middle of the cell's 8 pixels in the edit grid.
  for (const auto& [x, y] : {std::pair{0, 0}, {5, 9}, {127, 127}, {127, 3}}) {
    EXPECT_EQ(W->Doc.GetCellColor(x, y), Checker(x, y));
    EXPECT_EQ(W->Doc.GetHeight(x, y), (x * 2 + y) % 256);
    EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, x, y), Checker(x, y));
    EXPECT_EQ(PixelColor(W->FormEdit->GridImage(), 8 * x + 3, 8 * y + 3), Checker(x, y));
  }
  // The next open dialog starts at the file last loaded.
  W->Form1->N3->trigger();
  EXPECT_EQ(W->Dialogs.OpenStartNames.last(), path);
}

TEST_F(WindowsTest, RefusedFileShowsItsMessageAndChangesNothing)
{
  PaintSomething(*W);
  // Cleared so that no save question comes first and each command goes straight to the open
  // dialog.
  W->Doc.Modified = false;
  const TMapDocument before = W->Doc;
  const QImage gridBefore = W->FormEdit->GridImage().copy();
  const QString notSquare = W->PathOf(QStringLiteral("wide.png"));
  // 128 by 64 is refused as not square; the missing file cannot be opened.
  WriteMapPng(notSquare, 128, 64, [](int, int) { return TCellFixture{RGBColor(0, 0, 200), 5}; });
  const QString missing = W->PathOf(QStringLiteral("missing.png"));
  const std::pair<QString, QString> refusals[] = {
    {notSquare, QString::fromUtf8(MapNotSquareMessage)},
    {missing, QStringLiteral("Cannot open file")},
  };
  for (const auto& [path, message] : refusals) {
    W->Dialogs.OpenAnswers = {path};
    W->Form1->N3->trigger();
    ASSERT_EQ(W->Dialogs.Errors.size(), 1) << path.toStdString();
    EXPECT_TRUE(W->Dialogs.Errors[0].startsWith(message)) << W->Dialogs.Errors[0].toStdString();
    // Cleared so that each refusal must add exactly one error.
    W->Dialogs.Errors.clear();
    EXPECT_EQ(W->Doc.Heights, before.Heights);
    EXPECT_EQ(W->Doc.ColorRaster, before.ColorRaster);
    EXPECT_EQ(W->Doc.MapSize, 64);
    EXPECT_TRUE(W->Doc.CurrentFileName.empty());
    EXPECT_EQ(W->FormEdit->windowTitle(), QStringLiteral("[Новый файл]"));
    EXPECT_EQ(W->FormEdit->GridImage(), gridBefore);
    EXPECT_EQ(W->FormMap->ComboItemIndex(), 0);
  }
}

TEST_F(WindowsTest, LoadPromptAnsweredEachWay)
{
  const QString path = W->PathOf(QStringLiteral("m.png"));
  WriteMapPng(path, 64, 64, [](int, int) { return TCellFixture{RGBColor(0, 0, 200), 5}; });

  // Yes, save cancelled: the map stays modified and the open dialog never shows.
  PaintSomething(*W);
  // No save answer is queued, so the save is cancelled and the load stops there.
  W->Dialogs.ConfirmAnswers = {true};
  W->Form1->N3->trigger();
  EXPECT_TRUE(W->Doc.Modified);
  EXPECT_TRUE(W->Dialogs.OpenStartNames.isEmpty());

  // Yes, save fails: the same, with the error shown.
  W->Dialogs.ConfirmAnswers = {true};
  // A folder that does not exist makes the save fail.
  W->Dialogs.SaveAnswers = {W->PathOf(QStringLiteral("no/such/folder/x.png"))};
  W->Form1->N3->trigger();
  EXPECT_TRUE(W->Doc.Modified);
  EXPECT_TRUE(W->Dialogs.OpenStartNames.isEmpty());
  EXPECT_EQ(W->Dialogs.Errors.size(), 1);

  // Yes, saved: the load goes on.
  const QString saved = W->PathOf(QStringLiteral("saved.png"));
  W->Dialogs.ConfirmAnswers = {true};
  W->Dialogs.SaveAnswers = {saved};
  W->Dialogs.OpenAnswers = {path};
  W->Form1->N3->trigger();
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_EQ(W->Doc.CurrentFileName, path.toStdString());

  // No, then the open dialog cancelled or a file refused: nothing is given up, and the next
  // command asks again.
  const QString refused = W->PathOf(QStringLiteral("refused.png"));
  QFile refusedFile(refused);
  ASSERT_TRUE(refusedFile.open(QIODevice::WriteOnly));
  refusedFile.write("not a map");
  refusedFile.close();
  W->FormEdit->PaintAt({}, 2, 2);
  const TColor painted = W->Doc.GetCellColor(0, 0);
  // An empty answer is a cancelled open dialog; refused holds bytes that are not a map.
  for (const QString& answer : {QString(), refused}) {
    W->Dialogs.ConfirmAnswers = {false};
    W->Dialogs.OpenAnswers = {answer};
    W->Form1->N3->trigger();
    EXPECT_TRUE(W->Doc.Modified);
    EXPECT_EQ(W->Doc.GetCellColor(0, 0), painted);
  }
  // Five questions: the three Yes answers above, then one for each No in the loop, since the
  // painting was never given up.
  EXPECT_EQ(W->Dialogs.Questions.size(), 5);

  // No: the changes are dropped and the load goes on.
  W->Dialogs.ConfirmAnswers = {false};
  W->Dialogs.OpenAnswers = {path};
  W->Form1->N3->trigger();
  EXPECT_FALSE(W->Doc.Modified);
  EXPECT_EQ(W->Dialogs.Questions.size(), 6);
  EXPECT_EQ(W->Doc.GetCellColor(0, 0), RGBColor(0, 0, 200));
}

TEST_F(WindowsTest, ExitAsksAndWritesTheSettings)
{
  PaintSomething(*W);
  W->Form1->show();
  // Yes, then the save dialog cancelled: the program stays.
  W->Dialogs.ConfirmAnswers = {true};
  W->Form1->N7->trigger();
  EXPECT_TRUE(W->Form1->isVisible());
  // The settings are written only when the program ends, so the file is still empty.
  EXPECT_TRUE(W->SettingsText().isEmpty());
  // The close box asks as Exit does.
  W->Dialogs.ConfirmAnswers = {true};
  W->Form1->close();
  // The save was cancelled again, so the close is refused and the window stays.
  EXPECT_TRUE(W->Form1->isVisible());
  EXPECT_EQ(W->Dialogs.Questions.size(), 2);
  // No: the program ends and writes the settings.
  bool closed = false;
  W->Form1->OnClosed = [&] { closed = true; };
  W->Dialogs.ConfirmAnswers = {false};
  W->Form1->N7->trigger();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(W->Form1->isVisible());
  EXPECT_EQ(W->Dialogs.Questions.size(), 3);
  // The settings begin with the Optins section and size index 0, the 64 map, in CRLF lines.
  EXPECT_TRUE(W->SettingsText().startsWith("[Optins]\r\nmapSzIndex=0\r\n"));
}

TEST_F(WindowsTest, RefusedSettingsWriteIsReportedAndTheProgramStillEnds)
{
  // A folder in place of Veltrana.ini makes the settings write fail.
  ASSERT_TRUE(QDir(W->ProgramDir).mkdir(QStringLiteral("Veltrana.ini")));
  bool closed = false;
  W->Form1->OnClosed = [&] { closed = true; };
  W->Form1->show();
  W->Form1->close();
  // The failed write is shown as one error naming the file, and the window still closes.
  EXPECT_TRUE(closed);
  EXPECT_EQ(W->Dialogs.Errors, QStringList{QStringLiteral("Unable to write to ") + W->PathOf(QStringLiteral("Veltrana.ini"))});
}

} // namespace
