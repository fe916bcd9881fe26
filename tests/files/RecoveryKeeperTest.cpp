// This run's recovery copy on a clock the test moves: when it is written, when it goes, that a
// running program's copy is never offered, and that a failure is reported once.

#include "FakeViews.h"
#include "MapEditor.h"
#include "MapFile.h"
#include "RecoveryFixtures.h"
#include "RecoveryKeeper.h"
#include "RecoveryScan.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr TColor Sea = RGBColor(0, 0, 200);
constexpr TColor Land = RGBColor(0, 200, 0);
constexpr int Side = 64;

// A 64 map open in the editing core, whose changes reach a keeper of copies in the scratch folder.
class RecoveryKeeperTest : public ScratchDirTest {
protected:
  void SetUp() override
  {
    ScratchDirTest::SetUp();
    Folder = Dir / "state" / "Veltrana" / "recovery";
    Grid.Build();
    Editor.OpenMap(Grid);
    Keeper = std::make_unique<TRecoveryKeeper>(Folder.string(), *Doc, Editor, Clock);
    Editor.OnChanged = [this] { Keeper->Changed(); };
  }
  void TearDown() override
  {
    Editor.OnChanged = nullptr;
    Keeper.reset();
    ScratchDirTest::TearDown();
  }

  // A stroke on a cell no stroke painted before, so it is always a step.
  void Paint()
  {
    Editor.BeginStroke({Painted % Side, Painted / Side}, {{Land, 40}, 1});
    Editor.EndStroke();
    ++Painted;
  }
  void Wait(std::chrono::milliseconds time)
  {
    Clock.Advance(time);
    Keeper->WriteIfDue();
  }
  fs::path MapPath() const { return fs::path(Keeper->SlotPath()) / TRecoverySlot::MapName; }
  bool HasCopy() const { return !Keeper->SlotPath().empty() && fs::exists(MapPath()); }
  // The slots in the folder, whoever holds them.
  std::vector<fs::path> Slots() const
  {
    std::vector<fs::path> slots;
    if (fs::exists(Folder))
      for (const auto& entry : fs::directory_iterator(Folder))
        slots.push_back(entry.path());
    return slots;
  }

  fs::path Folder;
  TFakeClock Clock;
  std::unique_ptr<TMapDocument> Doc = PlainMap(0, Sea, 10);
  TFakeGrid Grid{*Doc};
  TMapEditor Editor{*Doc};
  std::unique_ptr<TRecoveryKeeper> Keeper;
  int Painted = 0;
};

TEST_F(RecoveryKeeperTest, WrittenAQuietSpellAfterTheLastChangeAsSaveWritesIt)
{
  Paint();
  Wait(1999ms);
  EXPECT_FALSE(HasCopy());
  const auto lastChange = Clock.Wall;
  Paint();
  Wait(1999ms);
  EXPECT_FALSE(HasCopy()) << "the spell starts again with each change";
  Wait(1ms);
  ASSERT_TRUE(HasCopy());
  EXPECT_EQ(ReadFile(MapPath()), std::string(EncodeMapFile(*Doc)));
  EXPECT_EQ(RecoveryMapTime(AT_FDCWD, MapPath().c_str()), lastChange);
  std::string fault;
  EXPECT_EQ(ParseRecoveryRecord(ReadFile(fs::path(Keeper->SlotPath()) / TRecoverySlot::RecordName), fault),
            (TRecoveryRecord{"", 64}));
  // Made private with the folders above it that were missing.
  EXPECT_EQ(fs::status(Folder).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(Dir / "state").permissions(), fs::perms::owner_all);
  EXPECT_FALSE(Keeper->WriteDue());
}

TEST_F(RecoveryKeeperTest, NeverWrittenWhileAStrokeIsHeld)
{
  Paint();
  Wait(1s);
  Editor.BeginStroke({3, 3}, {{Land, 40}, 1});
  Wait(10s);
  Editor.ExtendStroke({9, 3}, {{Land, 40}, 1});
  Wait(10s);
  EXPECT_FALSE(HasCopy());
  EXPECT_FALSE(Keeper->WriteDue());
  Editor.EndStroke();
  Wait(2s);
  ASSERT_TRUE(HasCopy());
  EXPECT_EQ(ReadFile(MapPath()), std::string(EncodeMapFile(*Doc)));
}

// A stroke of half a second every second never leaves the quiet spell: the copy is written at the
// end of the first stroke that ends the longest wait or more after the oldest change no copy
// holds, and never while a stroke is held.
TEST_F(RecoveryKeeperTest, SteadyPaintingIsCopiedAtMostTheLongestWaitBehind)
{
  constexpr int Strokes = 30;
  std::string onDisk;
  std::vector<int> copiedAfter;
  for (int stroke = 0; stroke < Strokes; ++stroke) {
    Editor.BeginStroke({stroke, 0}, {{Land, 40}, 1});
    Wait(250ms);
    Editor.ExtendStroke({stroke, 1}, {{Land, 40}, 1});
    Wait(250ms);
    EXPECT_EQ(HasCopy() ? ReadFile(MapPath()) : "", onDisk) << "written during stroke " << stroke;
    Editor.EndStroke();
    // The watch's timer, due at once.
    Wait(0ms);
    if (const std::string now = HasCopy() ? ReadFile(MapPath()) : ""; now != onDisk) {
      EXPECT_EQ(now, std::string(EncodeMapFile(*Doc))) << "stroke " << stroke;
      copiedAfter.push_back(stroke);
      onDisk = now;
    }
    Wait(500ms);
  }
  // The first stroke starts at 0 s; the one that ends at 10.5 s is the first past the wait. The
  // next oldest change is the start of the stroke after it, at 11 s.
  EXPECT_EQ(copiedAfter, (std::vector<int>{10, 21}));
}

struct TGoneCase {
  const char* Name;
  std::function<void(TMapEditor&, TFakeGrid&)> Step;
};

TEST_F(RecoveryKeeperTest, GoesWhenTheMapReachesItsSavedPointOrIsGivenUp)
{
  const TGoneCase cases[] = {
    {"Save", [](TMapEditor& e, TFakeGrid&) { e.MarkSaved(); }},
    {"UndoBackToTheSavedPoint", [](TMapEditor& e, TFakeGrid&) { e.Undo(); }},
    {"EditorClosed", [](TMapEditor& e, TFakeGrid&) { e.CloseMap(); }},
    {"NewOrLoad", [](TMapEditor& e, TFakeGrid& grid) { e.OpenMap(grid); }},
  };
  for (const TGoneCase& c : cases) {
    Editor.OpenMap(Grid);
    Paint();
    Wait(2s);
    ASSERT_TRUE(HasCopy()) << c.Name;
    c.Step(Editor, Grid);
    EXPECT_FALSE(HasCopy()) << c.Name;
    Wait(10s);
    EXPECT_FALSE(HasCopy()) << c.Name << ": written again";
    // The program's slot stays until the end of the run.
    EXPECT_EQ(Slots().size(), 1u) << c.Name;
  }
  // Undone past the saved point and made again: unsaved again, so the copy comes back.
  Editor.OpenMap(Grid);
  Paint();
  Paint();
  Editor.MarkSaved();
  Editor.Undo();
  Wait(2s);
  EXPECT_TRUE(HasCopy());
}

TEST_F(RecoveryKeeperTest, ANormalEndTakesTheSlotAlongUnlessTheMapIsUnsaved)
{
  Paint();
  Wait(2s);
  Editor.MarkSaved();
  Keeper->EndRun();
  EXPECT_TRUE(Slots().empty());

  // Ended by the session with changes made a moment ago: they are written before the end.
  Paint();
  Keeper->EndRun();
  ASSERT_EQ(Slots().size(), 1u);
  EXPECT_EQ(ReadFile(Slots()[0] / TRecoverySlot::MapName), std::string(EncodeMapFile(*Doc)));
}

// One program's copy is offered only once that program no longer holds its lock; two programs at
// once keep a slot each.
TEST_F(RecoveryKeeperTest, ACopyIsOfferedOnlyOnceItsProgramIsGone)
{
  Paint();
  Wait(2s);
  const auto firstChange = Clock.Wall - 2s;
  EXPECT_TRUE(FindLeftCopies(Folder.string()).Copies.empty());

  std::unique_ptr<TMapDocument> otherDoc = PlainMap(2, Land, 70);
  TFakeGrid otherGrid(*otherDoc);
  TMapEditor otherEditor(*otherDoc);
  otherGrid.Build();
  otherEditor.OpenMap(otherGrid, false);
  TRecoveryKeeper other(Folder.string(), *otherDoc, otherEditor, Clock);
  other.Changed();
  Wait(2s);
  other.WriteIfDue();
  ASSERT_EQ(Slots().size(), 2u);
  EXPECT_NE(other.SlotPath(), Keeper->SlotPath());
  EXPECT_TRUE(FindLeftCopies(Folder.string()).Copies.empty());

  const std::string firstSlot = Keeper->SlotPath();
  Editor.OnChanged = nullptr;
  Keeper.reset();
  std::vector<TLeftCopy> left = FindLeftCopies(Folder.string()).Copies;
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Slot.Path(), firstSlot);
  EXPECT_EQ(left[0].Record, (TRecoveryRecord{"", 64}));
  EXPECT_EQ(left[0].Changed, firstChange);
  EXPECT_EQ(left[0].Fault, "");
  // Held by this scan while it is offered.
  EXPECT_TRUE(FindLeftCopies(Folder.string()).Copies.empty());
}

TEST_F(RecoveryKeeperTest, AnAdoptedCopyIsKeptInItsOwnSlot)
{
  const std::unique_ptr<TMapDocument> old = PlainMap(0, Land, 99);
  const fs::path slot = LeaveCopy(Folder, "left", *old, "/maps/a.png", Clock.Wall - 1h);
  std::vector<TLeftCopy> left = FindLeftCopies(Folder.string()).Copies;
  ASSERT_EQ(left.size(), 1u);
  Keeper->Adopt(std::move(left[0]));
  EXPECT_EQ(Keeper->SlotPath(), slot.string());
  EXPECT_TRUE(FindLeftCopies(Folder.string()).Copies.empty()) << "the adopted slot is this program's";

  Doc->CurrentFileName = "/maps/a.png";
  Paint();
  Wait(2s);
  EXPECT_EQ(Slots(), std::vector<fs::path>{slot});
  EXPECT_EQ(ReadFile(slot / TRecoverySlot::MapName), std::string(EncodeMapFile(*Doc)));
}

// A copy adopted without its record gets one with its next write; a map saved under a new name
// has its copy offered under that name, never the old one.
TEST_F(RecoveryKeeperTest, TheRecordNamesTheMapItsCopyHolds)
{
  const auto record = [](const fs::path& slot) {
    std::string fault;
    return ParseRecoveryRecord(ReadFile(slot / TRecoverySlot::RecordName), fault);
  };
  const fs::path slot = LeaveCopy(Folder, "left", *PlainMap(0, Land, 99), "", Clock.Wall - 1h);
  fs::remove(slot / TRecoverySlot::RecordName);
  std::vector<TLeftCopy> left = FindLeftCopies(Folder.string()).Copies;
  ASSERT_EQ(left.size(), 1u);
  Keeper->Adopt(std::move(left[0]));
  Paint();
  Wait(2s);
  EXPECT_EQ(record(slot), (TRecoveryRecord{"", 64}));

  Doc->CurrentFileName = "/maps/new.png";
  Editor.MarkSaved();
  EXPECT_FALSE(fs::exists(slot / TRecoverySlot::MapName));
  Paint();
  Wait(2s);
  EXPECT_EQ(ReadFile(slot / TRecoverySlot::MapName), std::string(EncodeMapFile(*Doc)));
  EXPECT_EQ(record(slot), (TRecoveryRecord{"/maps/new.png", 64}));
}

struct TBrokenFolder {
  const char* Name;
  // Breaks the copy's place, after a first write when the slot it needs comes from one.
  bool AfterAWrite;
  std::function<void(const fs::path& folder, const fs::path& slot)> Break;
  const char* Reason;
  // A folder not the user's alone: nothing is made in it.
  bool LeftEmpty = false;
};

// Painting goes on; the first failure is reported naming the folder and the reason, the next ones
// not; the copy is tried again a quiet spell later without waiting for a change, and the first
// write that lands is reported once too.
TEST_F(RecoveryKeeperTest, AFailureIsReportedOnceUntilAWriteSucceeds)
{
  const TBrokenFolder cases[] = {
    {"FolderUnderARegularFile", false,
     [](const fs::path& folder, const fs::path&) { WriteFile(folder.parent_path().parent_path(), "x"); },
     "Not a directory"},
    {"FolderIsARegularFile", false,
     [](const fs::path& folder, const fs::path&) {
       fs::create_directories(folder.parent_path());
       WriteFile(folder, "x");
     },
     "Not a directory"},
    {"FolderIsALink", false,
     [](const fs::path& folder, const fs::path&) {
       fs::create_directories(folder.parent_path() / "elsewhere");
       fs::create_directory_symlink(folder.parent_path() / "elsewhere", folder);
     },
     "It is a symbolic link", true},
    {"MapIsAFolder", true,
     [](const fs::path&, const fs::path& slot) {
       fs::remove(slot / TRecoverySlot::MapName);
       fs::create_directory(slot / TRecoverySlot::MapName);
     },
     "Is a directory"},
  };
  for (const TBrokenFolder& c : cases) {
    SCOPED_TRACE(c.Name);
    Editor.OnChanged = nullptr;
    fs::remove_all(Dir / "state");
    Keeper = std::make_unique<TRecoveryKeeper>(Folder.string(), *Doc, Editor, Clock);
    Editor.OnChanged = [this] { Keeper->Changed(); };
    Editor.OpenMap(Grid);
    if (c.AfterAWrite) {
      Paint();
      Wait(2s);
      ASSERT_TRUE(HasCopy());
    }
    c.Break(Folder, Keeper->SlotPath());
    Paint();
    Wait(2s);
    const std::optional<std::string> report = Keeper->TakeReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, "Cannot keep a recovery copy in \"" + Folder.string() + "\". " + c.Reason);
    EXPECT_FALSE(Keeper->TakeReport());
    Paint();
    Wait(2s);
    EXPECT_FALSE(Keeper->TakeReport()) << "reported twice";
    if (c.LeftEmpty) {
      EXPECT_TRUE(fs::is_empty(Folder));
    }
    EXPECT_EQ(Doc->GetCellColor((Painted - 1) % Side, (Painted - 1) / Side), Land);

    // Tried again while the map is unsaved, with no change to start it.
    Wait(2s);
    EXPECT_FALSE(Keeper->TakeReport()) << "reported twice";
    EXPECT_EQ(Keeper->WriteDue(), Clock.Now() + TRecoveryKeeper::QuietSpell);

    // Mended (the slot gone with it): the next try lands with no new change, which is said once,
    // and a later failure is worth a report again.
    fs::remove_all(Dir / "state");
    Wait(1s);
    EXPECT_FALSE(fs::exists(Folder)) << "tried before its quiet spell";
    Wait(1s);
    ASSERT_TRUE(HasCopy());
    EXPECT_EQ(ReadFile(MapPath()), std::string(EncodeMapFile(*Doc)));
    EXPECT_EQ(Keeper->TakeReport(), "Recovery copies are kept again in \"" + Folder.string() + "\".");
    EXPECT_FALSE(Keeper->TakeReport());
    EXPECT_FALSE(Keeper->WriteDue());
    Paint();
    Wait(2s);
    EXPECT_FALSE(Keeper->TakeReport());
    fs::remove_all(Dir / "state");
    WriteFile(Dir / "state", "x");
    Paint();
    Wait(2s);
    EXPECT_TRUE(Keeper->TakeReport());
  }
}

// The umask in force for a scope.
class TUmask {
public:
  explicit TUmask(mode_t mask) : Old(::umask(mask)) {}
  ~TUmask() { ::umask(Old); }
  TUmask(const TUmask&) = delete;
  TUmask& operator=(const TUmask&) = delete;

private:
  mode_t Old;
};

// Whatever the umask, the copy's folder, slot and files are the user's alone, so the next start
// finds them trusted and offers the copy with its record.
TEST_F(RecoveryKeeperTest, EveryUmaskGivesPrivatePlacesThatTheNextStartOffers)
{
  for (const mode_t mask : {0022, 0002, 0077, 0000}) {
    SCOPED_TRACE(mask);
    Editor.OnChanged = nullptr;
    fs::remove_all(Dir / "state");
    Keeper = std::make_unique<TRecoveryKeeper>(Folder.string(), *Doc, Editor, Clock);
    Editor.OnChanged = [this] { Keeper->Changed(); };
    Editor.OpenMap(Grid);
    Doc->CurrentFileName = "/maps/umask.png";
    const TUmask umask(mask);
    Paint();
    Wait(2s);
    ASSERT_TRUE(HasCopy());
    // The second write replaces the files the first made.
    Paint();
    Wait(2s);
    EXPECT_FALSE(Keeper->TakeReport());
    const std::string slot = fs::path(Keeper->SlotPath()).filename().string();
    const std::map<std::string, mode_t> expected = {{".", 0700},
                                                    {slot, 0700},
                                                    {slot + "/" + TRecoverySlot::LockName, 0600},
                                                    {slot + "/" + TRecoverySlot::MapName, 0600},
                                                    {slot + "/" + TRecoverySlot::RecordName, 0600}};
    EXPECT_EQ(ModesOf(Folder), expected);

    Keeper->EndRun();
    const TLeftCopies left = FindLeftCopies(Folder.string());
    EXPECT_TRUE(left.Skipped.empty()) << left.Skipped[0];
    ASSERT_EQ(left.Copies.size(), 1u);
    EXPECT_EQ(left.Copies[0].State, TCopyState::Sound) << left.Copies[0].Fault;
    EXPECT_TRUE(left.Copies[0].RecordFound) << left.Copies[0].RecordFault;
    EXPECT_EQ(left.Copies[0].Record, (TRecoveryRecord{"/maps/umask.png", Side}));
  }
}

} // namespace
