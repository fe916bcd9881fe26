// Recovery copies on the windows: the offer at start (Yes loads the copy as Load loads a file, No
// deletes it, a damaged copy is reported and set aside, the command-line map and the wizard's
// start prompt give way), and the copy written after painting and removed by a save.

#include "MapFile.h"
#include "MapFixtures.h"
#include "RecoveryFixtures.h"
#include "WindowsFixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr TColor Water = RGBColor(0, 0, 230);
constexpr TColor Mountain = RGBColor(200, 0, 0);
const auto Changed = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
// Changed in the zone the test sets.
const QString ChangedText = QStringLiteral("14.11.2023 22:13");
constexpr auto WriteWait = std::chrono::milliseconds(TRecoveryKeeper::QuietSpell) * 3;

// The windows with recovery copies kept in their scratch folder, read in UTC.
class RecoveryTest : public WindowsTest {
protected:
  void SetUp() override
  {
    WindowsTest::SetUp();
    OldZone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    ::tzset();
    Folder = fs::path(W->Dir.path().toStdString()) / "state" / "recovery";
    Island = W->PathOf(QStringLiteral("island.png")).toStdString();
    WriteMapPng(QString::fromStdString(Island), 128, 128, [](int, int) { return TCellFixture{Water, 5}; });
  }
  void TearDown() override
  {
    W.reset();
    qputenv("TZ", OldZone);
    ::tzset();
  }

  // A 64 map of mountains at level 30 with one water cell at (3, 4), left by a program that died.
  fs::path LeaveMap(const std::string& fileName)
  {
    Left = PlainMap(0, Mountain, 30);
    Left->SetCellColor(3, 4, Water);
    Left->SetHeight(3, 4, 7);
    return LeaveCopy(Folder, "left", *Left, fileName, Changed);
  }
  void Start(const std::string& commandLineMap, const TRecoveryClock& clock = SystemRecoveryClock())
  {
    W->KeepRecoveryCopies(W->Dialogs, Folder.string(), clock);
    W->Form1->FirstActivation = true;
    W->OpenFirstMap(commandLineMap);
  }
  QString Caption() const { return W->FormEdit->windowTitle(); }

  fs::path Folder;
  std::string Island;
  std::unique_ptr<TMapDocument> Left;
  QByteArray OldZone;
};

TEST_F(RecoveryTest, YesLoadsTheCopyAsLoadLoadsAFileUnsavedAndWithoutHistory)
{
  for (const std::string& name : {std::string(), std::string("/maps/\"old\" island.png")}) {
    SCOPED_TRACE(name);
    W = std::make_unique<TWindows>();
    const fs::path slot = LeaveMap(name);
    const std::string copyBytes = ReadFile(slot / TRecoverySlot::MapName);
    W->Dialogs.AskAnswers = {true};
    Start(Island);

    const QString shown = name.empty() ? QStringLiteral("[Новый файл]") : QString::fromStdString(name);
    EXPECT_EQ(W->Dialogs.Asked, QStringList{QStringLiteral("Найдена несохранённая карта \"%1\" (64x64, %2). "
                                                           "Восстановить её?").arg(shown, ChangedText)});
    EXPECT_EQ(W->Dialogs.Parents.value(0), W->Form1.get());
    EXPECT_TRUE(W->Dialogs.Errors.isEmpty());
    // Neither the command-line map nor the wizard's start prompt after a restored map.
    EXPECT_EQ(Caption(), shown);
    EXPECT_EQ(W->Doc.CurrentFileName, name);
    EXPECT_FALSE(W->Form1->FirstActivation);
    EXPECT_TRUE(W->FormEdit->isVisible());
    EXPECT_EQ(W->FormMap->ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(W->FormMap->ComboBox1->isEnabled());
    EXPECT_EQ(PixelColor(W->FormEdit->GridImage(), 3 * 8 + 3, 4 * 8 + 3), Water);
    EXPECT_EQ(PixelColor(W->FormEdit->GridImage(), 5 * 8 + 3, 4 * 8 + 3), Mountain);
    EXPECT_EQ(PixelColor(W->FormMap->ImageMap->Image, 3, 4), Water);
    EXPECT_EQ(W->Doc.GetHeight(3, 4), 7);
    EXPECT_TRUE(W->Doc.Modified);
    EXPECT_EQ(W->Editor.Steps().UndoSteps() + W->Editor.Steps().RedoSteps(), 0);
    EXPECT_EQ(W->Recovery->Keeper.SlotPath(), slot.string());

    // Save writes the copy's map byte for byte, and the copy goes with the unsaved state.
    const QString saved = W->PathOf(QStringLiteral("saved.png"));
    W->Dialogs.SaveAnswers = {saved};
    W->Form1->N5->trigger();
    EXPECT_EQ(ReadFile(saved.toStdString()), copyBytes);
    EXPECT_FALSE(fs::exists(slot / TRecoverySlot::MapName));
    EXPECT_FALSE(W->Doc.Modified);
    W.reset();
    fs::remove_all(Folder);
  }
}

TEST_F(RecoveryTest, NoDeletesTheCopyAndTheCommandLineMapOpens)
{
  const fs::path slot = LeaveMap("/maps/a.png");
  W->Dialogs.AskAnswers = {false};
  Start(Island);
  EXPECT_EQ(W->Dialogs.Asked.size(), 1);
  EXPECT_FALSE(fs::exists(slot));
  EXPECT_EQ(Caption(), QString::fromStdString(Island));
  EXPECT_EQ(W->Doc.MapSize, 128);
  EXPECT_FALSE(W->Doc.Modified);
  EXPECT_FALSE(W->Form1->FirstActivation) << "the wizard would reset the overview under the map";
}

TEST_F(RecoveryTest, WithNoMapTheWizardsStartPromptStays)
{
  LeaveMap("");
  W->Dialogs.AskAnswers = {false};
  Start("");
  EXPECT_TRUE(W->Form1->FirstActivation);
  EXPECT_FALSE(W->FormEdit->HasGrid());
}

TEST_F(RecoveryTest, ADamagedCopyIsReportedOnceAndSetAside)
{
  const fs::path slot = LeaveMap("/maps/a.png");
  WriteFile(slot / TRecoverySlot::MapName, "not a picture\n");
  Start("");
  EXPECT_TRUE(W->Dialogs.Asked.isEmpty());
  ASSERT_EQ(W->Dialogs.Errors.size(), 1);
  EXPECT_TRUE(W->Dialogs.Errors[0].contains(QStringLiteral("invalid header"))) << W->Dialogs.Errors[0].toStdString();
  EXPECT_EQ(W->Dialogs.Parents.value(0), W->Form1.get());
  EXPECT_FALSE(fs::exists(slot));
  EXPECT_TRUE(fs::exists(slot.string() + TRecoverySlot::DamagedSuffix));
  EXPECT_TRUE(W->Doc.CurrentFileName.empty());
  EXPECT_FALSE(W->FormEdit->HasGrid());
  EXPECT_TRUE(W->Form1->FirstActivation);
}

// Painted in the editor, the copy follows a quiet spell later and a save takes it away.
TEST_F(RecoveryTest, TheCopyFollowsPaintingAndASaveTakesItAway)
{
  Start("");
  W->NewMap(0);
  TMouse mouse(W->FormEdit->GridView);
  mouse.Press(Qt::LeftButton, {20, 20});
  mouse.Release(Qt::LeftButton, {20, 20});
  const auto copyPath = [&] { return fs::path(W->Recovery->Keeper.SlotPath()) / TRecoverySlot::MapName; };
  EXPECT_TRUE(W->Recovery->Keeper.SlotPath().empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return W->Recovery->Keeper.CopyOnDisk(); }, int(WriteWait.count())));
  EXPECT_EQ(ReadFile(copyPath()), std::string(EncodeMapFile(W->Doc)));

  W->Dialogs.SaveAnswers = {W->PathOf(QStringLiteral("saved.png"))};
  W->Form1->N5->trigger();
  EXPECT_FALSE(fs::exists(copyPath()));
}

// A folder that cannot be written is reported once over the tool window while painting goes on,
// and the writes are still tried; once one succeeds, that is said, and the next failure is
// reported again. Strokes
// held past the longest wait make each write due at their release.
TEST_F(RecoveryTest, AFolderThatCannotBeWrittenIsReportedOnceWhilePaintingGoesOn)
{
  TFakeClock clock;
  Start("", clock);
  W->NewMap(0);
  const QString message = QStringLiteral("Cannot keep a recovery copy in \"%1\". Not a directory")
                            .arg(QString::fromStdString(Folder.string()));
  // A stroke at the cell that ends the longest wait, the editor's own handlers called so that
  // nothing runs the loop before the release; true when the write due at the release was tried.
  const auto stroke = [&](int x) {
    W->FormEdit->GridMouseDown(Qt::LeftButton, {}, 4 + 8 * x, 20);
    clock.Advance(std::chrono::milliseconds(TRecoveryKeeper::LongestWait));
    W->FormEdit->GridMouseUp();
    const bool due = W->Recovery->Keeper.WriteDue() == clock.Now();
    QCoreApplication::processEvents();
    // A failed write is tried again a quiet spell later, not now.
    return due && W->Recovery->Keeper.WriteDue() != clock.Now();
  };
  const auto blockFolder = [&] {
    fs::remove_all(Folder);
    fs::create_directories(Folder.parent_path());
    WriteFile(Folder, "x");
  };
  blockFolder();
  for (int x = 0; x < 3; ++x)
    EXPECT_TRUE(stroke(x)) << "stroke " << x << " wrote nothing";
  EXPECT_EQ(W->Dialogs.Errors, QStringList{message});
  EXPECT_EQ(W->Dialogs.Parents.last(), W->Form1.get());
  EXPECT_TRUE(W->Doc.Modified);

  fs::remove(Folder);
  EXPECT_TRUE(stroke(3));
  EXPECT_TRUE(W->Recovery->Keeper.CopyOnDisk());
  blockFolder();
  EXPECT_TRUE(stroke(4));
  const QString keptAgain =
    QStringLiteral("Recovery copies are kept again in \"%1\".").arg(QString::fromStdString(Folder.string()));
  EXPECT_EQ(W->Dialogs.Errors, (QStringList{message, message}));
  EXPECT_EQ(W->Dialogs.Informations, QStringList{keptAgain});
}

// A click a second never leaves a quiet spell: the copy comes with the release of the first click
// ten seconds after the first change, and never while the button is held.
TEST_F(RecoveryTest, SteadyPaintingIsCopiedAtTheEndOfTheStrokeTenSecondsOn)
{
  TFakeClock clock;
  Start("", clock);
  W->NewMap(0);
  TMouse mouse(W->FormEdit->GridView);
  const auto onDisk = [&] { return W->Recovery->Keeper.CopyOnDisk(); };
  for (int second = 0; second <= 10; ++second) {
    const QPoint cell(4 + 8 * second, 20);
    mouse.Press(Qt::LeftButton, cell);
    clock.Advance(std::chrono::milliseconds(500));
    QCoreApplication::processEvents();
    EXPECT_FALSE(onDisk()) << "during stroke " << second;
    mouse.Release(Qt::LeftButton, cell);
    QCoreApplication::processEvents();
    EXPECT_EQ(onDisk(), second == 10) << "after stroke " << second;
    clock.Advance(std::chrono::milliseconds(500));
  }
  EXPECT_EQ(ReadFile(fs::path(W->Recovery->Keeper.SlotPath()) / TRecoverySlot::MapName),
            std::string(EncodeMapFile(W->Doc)));
}

} // namespace
