// The recovery copies' own steps with their system calls failed one by one through the fault
// shim: the slot's creation, the setting aside of a damaged copy, and the restore. Whatever
// fails, no copy is lost: a sound one is restored or stays as it was for the next start.

#include "FakeViews.h"
#include "MapEditor.h"
#include "RecoveryFixtures.h"
#include "RecoveryKeeper.h"
#include "RecoveryOffer.h"
#include "RecoveryScan.h"
#include "SystemCallFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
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
const auto LongAgo = std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000));
// Far more calls of one kind than any of these steps makes.
constexpr int MaxNth = 60;

class RecoveryFaultsTest : public ScratchDirTest {
protected:
  void SetUp() override
  {
    ScratchDirTest::SetUp();
    Folder = Dir / "recovery";
  }
  void TearDown() override
  {
    ClearFaults();
    ScratchDirTest::TearDown();
  }
  // A fresh recovery folder holding one copy left by a program that died.
  fs::path LeaveOne(const std::string& map = "")
  {
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    const fs::path slot = LeaveCopy(Folder, "s", *PlainMap(0, Land, 50), "/maps/island.png", LongAgo);
    if (!map.empty())
      WriteFile(slot / TRecoverySlot::MapName, map);
    // As a start made them, so the modes are the only change no failure may undo.
    FindLeftCopies(Folder.string());
    return slot;
  }
  // A start whose user says Yes, with the faults armed once the scan is over.
  bool Offer(TScriptedPrompter& prompter, std::function<void()> arm = nullptr)
  {
    TMapDocument doc;
    TMapEditor editor(doc);
    TRecoveryKeeper keeper(Folder.string(), doc, editor);
    prompter.Answers = {true};
    prompter.WhileAsked = [&](const fs::path&) {
      if (arm)
        arm();
    };
    const bool restored = OfferLeftCopies(keeper, prompter);
    EXPECT_EQ(keeper.SlotPath().empty(), !restored);
    return restored;
  }

  fs::path Folder;
};

// Each error a restore may meet for the moment, at its open or its read: the slot stays as it was,
// the user reads that it is offered again, and the next start restores it.
TEST_F(RecoveryFaultsTest, TheRestoreWithEachMomentaryErrorLeavesTheSlotForTheNextStart)
{
  const struct {
    TSystemCall Call;
    int Error;
    const char* Reason;
  } cases[] = {
    {TSystemCall::Openat, EMFILE, "Too many open files"},
    {TSystemCall::Openat, ENFILE, "Too many open files in system"},
    {TSystemCall::Openat, ENOMEM, "Cannot allocate memory"},
    {TSystemCall::Openat, EACCES, "Permission denied"},
    {TSystemCall::Openat, EIO, "Input/output error"},
    {TSystemCall::Pread, EIO, "Input/output error"},
    {TSystemCall::Pread, ENOMEM, "Cannot allocate memory"},
    {TSystemCall::Pread, EAGAIN, "Resource temporarily unavailable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(SystemCallName(c.Call)) + " " + ErrnoName(c.Error));
    const fs::path slot = LeaveOne();
    const auto before = TreeOf(Folder);
    TScriptedPrompter prompter;
    EXPECT_FALSE(Offer(prompter, [&] { FailNthCall(c.Call, 1, c.Error); }));
    EXPECT_TRUE(Fired(c.Call));
    ClearFaults();
    EXPECT_TRUE(prompter.Restored.empty());
    ASSERT_EQ(prompter.Reports.size(), 1u);
    EXPECT_NE(prompter.Reports[0].find("\"" + slot.string() + "\" cannot be read now; it is offered again"),
              std::string::npos)
      << prompter.Reports[0];
    EXPECT_NE(prompter.Reports[0].find(c.Reason), std::string::npos) << prompter.Reports[0];
    EXPECT_EQ(TreeOf(Folder), before);

    TScriptedPrompter nextStart;
    EXPECT_TRUE(Offer(nextStart));
    EXPECT_TRUE(nextStart.Reports.empty());
    EXPECT_EQ(nextStart.AskedRecords, (std::vector<TRecoveryRecord>{{"/maps/island.png", 64}}));
  }
  // An interrupted read is read on.
  LeaveOne();
  TScriptedPrompter prompter;
  EXPECT_TRUE(Offer(prompter, [] { FailNthCall(TSystemCall::Pread, 1, EINTR); }));
  EXPECT_TRUE(Fired(TSystemCall::Pread));
}

// Every call of the start's scan, and then of the restore, failed in turn: a sound copy is
// restored whole, or left exactly as it was with a word to the user, never set aside, and the
// next start offers it again.
TEST_F(RecoveryFaultsTest, EveryCallOfTheScanAndTheRestoreFailedInTurnLosesNoCopy)
{
  for (const bool atTheRestore : {false, true}) {
    for (const TSystemCall call : EverySystemCall()) {
      for (const int error : {EIO, EMFILE, ENOMEM, EACCES}) {
        for (int nth = 1; nth <= MaxNth; ++nth) {
          SCOPED_TRACE(std::string(atTheRestore ? "restore, " : "scan, ") + SystemCallName(call) + " " +
                       ErrnoName(error) + " #" + std::to_string(nth));
          const fs::path slot = LeaveOne();
          const std::string map = ReadFile(slot / TRecoverySlot::MapName);
          const auto before = TreeOf(Folder);
          const auto arm = [&] { FailNthCall(call, nth, error); };
          if (!atTheRestore)
            arm();
          TScriptedPrompter prompter;
          const bool restored = Offer(prompter, atTheRestore ? std::function<void()>(arm) : nullptr);
          const bool fired = Fired(call);
          ClearFaults();
          if (restored) {
            EXPECT_EQ(prompter.RestoredMaps, std::vector<std::string>{map});
          } else {
            EXPECT_EQ(TreeOf(Folder), before);
            ASSERT_FALSE(prompter.Reports.empty());
            EXPECT_NE(prompter.Reports.back().find("offered again at the next start"), std::string::npos)
              << prompter.Reports.back();
            TScriptedPrompter nextStart;
            EXPECT_TRUE(Offer(nextStart));
          }
          if (!fired)
            break;
        }
      }
    }
  }
}

// A copy that does not decode, with every call of the scan and the setting aside failed in turn:
// its map is never deleted; it is set aside now or at a later start, or left as it was.
TEST_F(RecoveryFaultsTest, EveryCallOfSettingADamagedCopyAsideFailedInTurnLosesNothing)
{
  const std::string damaged = "not a picture\n";
  const fs::path aside = Folder / (std::string("s") + TRecoverySlot::DamagedSuffix);
  for (const TSystemCall call : EverySystemCall()) {
    for (const int error : {EIO, ENOSPC, EMFILE}) {
      for (int nth = 1; nth <= MaxNth; ++nth) {
        SCOPED_TRACE(std::string(SystemCallName(call)) + " " + ErrnoName(error) + " #" + std::to_string(nth));
        const fs::path slot = LeaveOne(damaged);
        FailNthCall(call, nth, error);
        TScriptedPrompter prompter;
        EXPECT_FALSE(Offer(prompter));
        const bool fired = Fired(call);
        ClearFaults();
        EXPECT_TRUE(prompter.Asked.empty());
        const fs::path kept = fs::exists(aside) ? aside : slot;
        EXPECT_EQ(ReadFile(kept / TRecoverySlot::MapName), damaged);

        TScriptedPrompter later;
        EXPECT_FALSE(Offer(later));
        EXPECT_FALSE(fs::exists(slot));
        EXPECT_EQ(ReadFile(aside / TRecoverySlot::MapName), damaged);
        if (!fired)
          break;
      }
    }
  }
}

// A map open in the editing core whose first copy makes the slot, with every call of it failed in
// turn: the failure is reported, the copy is tried again with no new change and lands whole and
// private, and nothing half made is left beside it.
TEST_F(RecoveryFaultsTest, EveryCallOfTheSlotsCreationFailedInTurnIsTriedAgain)
{
  TFakeClock clock;
  for (const TSystemCall call : EverySystemCall()) {
    for (const int error : {EIO, ENOSPC, EMFILE}) {
      for (int nth = 1; nth <= MaxNth; ++nth) {
        SCOPED_TRACE(std::string(SystemCallName(call)) + " " + ErrnoName(error) + " #" + std::to_string(nth));
        fs::remove_all(Folder);
        const std::unique_ptr<TMapDocument> doc = PlainMap(0, Sea, 10);
        TFakeGrid grid(*doc);
        grid.Build();
        TMapEditor editor(*doc);
        TRecoveryKeeper keeper(Folder.string(), *doc, editor, clock);
        editor.OnChanged = [&] { keeper.Changed(); };
        editor.OpenMap(grid);
        editor.BeginStroke({3, 4}, {{Land, 40}, 1});
        editor.EndStroke();
        clock.Advance(TRecoveryKeeper::QuietSpell);
        FailNthCall(call, nth, error);
        keeper.WriteIfDue();
        const bool fired = Fired(call);
        ClearFaults();
        const std::optional<std::string> report = keeper.TakeReport();
        if (report) {
          EXPECT_NE(report->find("Cannot keep a recovery copy"), std::string::npos) << *report;
        }

        clock.Advance(TRecoveryKeeper::QuietSpell);
        keeper.WriteIfDue();
        ASSERT_FALSE(keeper.SlotPath().empty());
        const fs::path slot = keeper.SlotPath();
        EXPECT_EQ(ReadFile(slot / TRecoverySlot::MapName), std::string(EncodeMapFile(*doc)));
        const std::string name = slot.filename().string();
        EXPECT_EQ(ModesOf(Folder),
                  (std::map<std::string, mode_t>{{".", 0700},
                                                 {name, 0700},
                                                 {name + "/" + TRecoverySlot::LockName, 0600},
                                                 {name + "/" + TRecoverySlot::MapName, 0600},
                                                 {name + "/" + TRecoverySlot::RecordName, 0600}}));
        keeper.EndRun();
        const TLeftCopies left = FindLeftCopies(Folder.string());
        ASSERT_EQ(left.Copies.size(), 1u);
        EXPECT_EQ(left.Copies[0].State, TCopyState::Sound) << left.Copies[0].Fault;
        EXPECT_TRUE(left.Copies[0].RecordFound) << left.Copies[0].RecordFault;
        editor.OnChanged = nullptr;
        if (!fired)
          break;
      }
    }
  }
}

} // namespace
