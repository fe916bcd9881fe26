// The copies left by programs that died: what is offered and what is not, in which order, and the
// offer's answers: No deletes, Yes restores and keeps, a copy that does not load is set aside.

#include "DocumentOverview.h"
#include "FakeViews.h"
#include "MapEditor.h"
#include "NonRegularFiles.h"
#include "PngFault.h"
#include "RecoveryFixtures.h"
#include "RecoveryKeeper.h"
#include "RecoveryOffer.h"
#include "RecoveryScan.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr TColor Land = RGBColor(0, 200, 0);
const auto LongAgo = std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000));

class RecoveryScanTest : public ScratchDirTest {
protected:
  void SetUp() override
  {
    ScratchDirTest::SetUp();
    Folder = Dir / "recovery";
    fs::create_directories(Folder);
  }
  fs::path Leave(const std::string& name, std::chrono::system_clock::time_point changed = LongAgo,
                 int sizeIndex = 0, const std::string& fileName = "/maps/island.png")
  {
    return LeaveCopy(Folder, name, *PlainMap(sizeIndex, Land, 50), fileName, changed);
  }
  std::vector<std::string> Names() const
  {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path Folder;
};

struct TLeftCase {
  const char* Name;
  // Changes a sound copy left in the slot "s".
  std::function<void(const fs::path& slot)> Spoil;
  bool Offered;
  // Part of the fault the user reads; empty for a sound copy.
  std::string Fault;
  bool SlotStays;
};

TEST_F(RecoveryScanTest, OffersWhatIsThereAndTellsWhatIsWrongWithIt)
{
  const std::string map = TRecoverySlot::MapName;
  const std::string record = TRecoverySlot::RecordName;
  const std::string lock = TRecoverySlot::LockName;
  const std::string wrongSize = MapWrongSizeMessage;
  const std::string invalidHeader = PngFaultMessage(TPngFault::InvalidSignature);
  const TLeftCase cases[] = {
    {"Sound", [](const fs::path&) {}, true, "", true},
    {"SoundWithoutItsLock", [&](const fs::path& s) { fs::remove(s / lock); }, true, "", true},
    {"NothingPainted", [&](const fs::path& s) { fs::remove(s / map), fs::remove(s / record); }, false, "", false},
    {"FirstWriteCutShort", [&](const fs::path& s) { fs::remove(s / record); }, false, "", false},
    {"RecordWithoutItsMap", [&](const fs::path& s) { fs::remove(s / map); }, true, "Cannot open file", true},
    {"RecordOfAnotherProgram", [&](const fs::path& s) { WriteFile(s / record, "[Optins]\n"); }, true,
     "cannot be used: it is no recovery record", true},
    {"RecordTooLarge", [&](const fs::path& s) { WriteFile(s / record, std::string(1 << 20, 'x')); }, true,
     "cannot be used", true},
    {"RecordIsAFifo", [&](const fs::path& s) { fs::remove(s / record), MakeFifo((s / record).string()); }, true,
     "Not a regular file", true},
    {"MapOfAnotherSide", [&](const fs::path& s) { WriteFile(s / record, FormatRecoveryRecord({"", 256})); }, true,
     wrongSize, true},
    {"MapCutShort", [&](const fs::path& s) { WriteFile(s / map, ReadFile(s / map).substr(0, 60)); }, true,
     "Portable Network Graphics", true},
    {"MapIsText", [&](const fs::path& s) { WriteFile(s / map, "not a picture\n"); }, true, invalidHeader, true},
    {"MapIsAFolder", [&](const fs::path& s) { fs::remove(s / map), fs::create_directory(s / map); }, true,
     "Is a directory", true},
    {"LockIsAFolder", [&](const fs::path& s) { fs::remove(s / lock), fs::create_directory(s / lock); }, false, "",
     true},
  };
  for (const TLeftCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder / "s");
    c.Spoil(Leave("s"));
    const bool ended = EndsWithoutBlocking([&] {
      std::vector<TLeftCopy> left = FindLeftCopies(Folder.string());
      ASSERT_EQ(left.size(), c.Offered ? 1u : 0u);
      if (c.Offered) {
        EXPECT_EQ(left[0].Fault.empty(), c.Fault.empty()) << left[0].Fault;
        EXPECT_NE(left[0].Fault.find(c.Fault), std::string::npos) << left[0].Fault;
        if (c.Fault.empty()) {
          EXPECT_EQ(left[0].Record, (TRecoveryRecord{"/maps/island.png", 64}));
          EXPECT_EQ(left[0].Changed, LongAgo);
        }
      }
    }, (Folder / "s" / TRecoverySlot::RecordName).string());
    EXPECT_TRUE(ended);
    EXPECT_EQ(fs::exists(Folder / "s"), c.SlotStays);
  }
}

TEST_F(RecoveryScanTest, LooksOnlyAtSlots)
{
  const fs::path elsewhere = LeaveCopy(Dir, "elsewhere", *PlainMap(0, Land, 1), "", LongAgo);
  fs::create_directory_symlink(elsewhere, Folder / "link");
  Leave(".new-abc123");
  Leave("abc123.damaged");
  Leave("abc123.damaged-2");
  WriteFile(Folder / "notes.txt", "x");
  EXPECT_TRUE(FindLeftCopies(Folder.string()).empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{".new-abc123", "abc123.damaged", "abc123.damaged-2", "link", "notes.txt"}));
  EXPECT_TRUE(FindLeftCopies((Dir / "missing").string()).empty());
  EXPECT_TRUE(FindLeftCopies((Folder / "notes.txt").string()).empty());
}

// Answers the offer as a test script says and records what it saw.
class TScriptedPrompter : public TRecoveryPrompter {
public:
  std::vector<bool> Answers;
  std::vector<std::string> Asked;
  std::vector<std::string> Restored;
  std::vector<std::string> Reports;
  bool RestoreFails = false;

  bool Ask(const TLeftCopy& copy) override
  {
    Asked.push_back(fs::path(copy.Slot.Path()).filename().string());
    const bool answer = Asked.size() <= Answers.size() && Answers[Asked.size() - 1];
    return answer;
  }
  void Restore(const TLeftCopy& copy) override
  {
    if (RestoreFails)
      throw std::runtime_error("refused");
    Restored.push_back(fs::path(copy.Slot.Path()).filename().string());
  }
  void Report(const std::string& message) override { Reports.push_back(message); }
};

class RecoveryOfferTest : public RecoveryScanTest {
protected:
  void SetUp() override
  {
    RecoveryScanTest::SetUp();
    Leave("old", LongAgo);
    Leave("new", LongAgo + 2h);
    Leave("middle", LongAgo + 1h);
    WriteFile(Leave("broken", LongAgo + 3h) / TRecoverySlot::MapName, "not a picture\n");
    Keeper = std::make_unique<TRecoveryKeeper>(Folder.string(), Doc, Editor, Clock);
  }
  TMapDocument Doc;
  TMapEditor Editor{Doc};
  TFakeClock Clock;
  std::unique_ptr<TRecoveryKeeper> Keeper;
  TScriptedPrompter Prompter;
};

TEST_F(RecoveryOfferTest, NewestFirstNoDeletesYesKeepsTheRestForLater)
{
  Prompter.Answers = {false, true};
  EXPECT_TRUE(OfferLeftCopies(*Keeper, Prompter));
  EXPECT_EQ(Prompter.Reports, std::vector<std::string>{PngFaultMessage(TPngFault::InvalidSignature)});
  EXPECT_EQ(Prompter.Asked, (std::vector<std::string>{"new", "middle"}));
  EXPECT_EQ(Prompter.Restored, std::vector<std::string>{"middle"});
  EXPECT_EQ(Keeper->SlotPath(), (Folder / "middle").string());
  EXPECT_EQ(Names(), (std::vector<std::string>{"broken.damaged", "middle", "old"}));

  // A later start: the copy this run keeps is not offered, the one not asked about is.
  TScriptedPrompter later;
  EXPECT_FALSE(OfferLeftCopies(*Keeper, later));
  EXPECT_EQ(later.Asked, std::vector<std::string>{"old"});
  EXPECT_TRUE(later.Reports.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"broken.damaged", "middle"}));
}

TEST_F(RecoveryOfferTest, ACopyThatFailsToRestoreIsSetAsideAndTheNextOffered)
{
  Prompter.Answers = {true, true, true};
  Prompter.RestoreFails = true;
  EXPECT_FALSE(OfferLeftCopies(*Keeper, Prompter));
  EXPECT_EQ(Prompter.Asked, (std::vector<std::string>{"new", "middle", "old"}));
  EXPECT_EQ(Prompter.Reports.size(), 4u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"broken.damaged", "middle.damaged", "new.damaged", "old.damaged"}));
  EXPECT_TRUE(Keeper->SlotPath().empty());
}

} // namespace
