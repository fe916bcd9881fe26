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

#include <cerrno>
#include <functional>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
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
  TCopyState State;
  // Part of the fault the user reads; empty for a sound copy.
  std::string Fault;
  bool SlotStays;
  // The name a sound copy is offered under.
  std::string FileName = "/maps/island.png";
};

TEST_F(RecoveryScanTest, OffersWhatIsThereAndTellsWhatIsWrongWithIt)
{
  const std::string map = TRecoverySlot::MapName;
  const std::string record = TRecoverySlot::RecordName;
  const std::string lock = TRecoverySlot::LockName;
  const std::string wrongSize = MapWrongSizeMessage;
  const std::string invalidHeader = PngFaultMessage(TPngFault::InvalidSignature);
  constexpr auto Sound = TCopyState::Sound;
  constexpr auto Damaged = TCopyState::Damaged;
  const TLeftCase cases[] = {
    {"Sound", [](const fs::path&) {}, true, Sound, "", true},
    {"SoundWithoutItsLock", [&](const fs::path& s) { fs::remove(s / lock); }, true, Sound, "", true},
    {"NothingPainted", [&](const fs::path& s) { fs::remove(s / map), fs::remove(s / record); }, false, Sound, "",
     false},
    {"SavedSinceItsLastCopy", [&](const fs::path& s) { fs::remove(s / map); }, false, Sound, "", false},
    // The record's write failed, then the program died: the map is offered as one never saved.
    {"MapWithoutItsRecord", [&](const fs::path& s) { fs::remove(s / record); }, true, Sound, "", true, ""},
    {"RecordOfAnotherProgram", [&](const fs::path& s) { WriteFile(s / record, "[Optins]\n"); }, true, Damaged,
     "cannot be used: it is no recovery record", true},
    {"RecordTooLarge", [&](const fs::path& s) { WriteFile(s / record, std::string(1 << 20, 'x')); }, true, Damaged,
     "cannot be used: it is too long", true},
    {"RecordIsAFifo", [&](const fs::path& s) { fs::remove(s / record), MakeFifo((s / record).string()); }, true,
     Damaged, "Not a regular file", true},
    {"MapOfAnotherSide", [&](const fs::path& s) { WriteFile(s / record, FormatRecoveryRecord({"", 256})); }, true,
     Damaged, wrongSize, true},
    {"MapCutShort", [&](const fs::path& s) { WriteFile(s / map, ReadFile(s / map).substr(0, 60)); }, true, Damaged,
     "Portable Network Graphics", true},
    {"MapIsText", [&](const fs::path& s) { WriteFile(s / map, "not a picture\n"); }, true, Damaged, invalidHeader,
     true},
    {"MapIsAFolder", [&](const fs::path& s) { fs::remove(s / map), fs::create_directory(s / map); }, true, Damaged,
     "Is a directory", true},
    {"LockIsAFolder", [&](const fs::path& s) { fs::remove(s / lock), fs::create_directory(s / lock); }, false, Sound,
     "", true},
  };
  for (const TLeftCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder / "s");
    c.Spoil(Leave("s"));
    const bool ended = EndsWithoutBlocking([&] {
      std::vector<TLeftCopy> left = FindLeftCopies(Folder.string()).Copies;
      ASSERT_EQ(left.size(), c.Offered ? 1u : 0u);
      if (c.Offered) {
        EXPECT_EQ(left[0].State, c.State) << left[0].Fault;
        EXPECT_EQ(left[0].Fault.empty(), c.Fault.empty()) << left[0].Fault;
        EXPECT_NE(left[0].Fault.find(c.Fault), std::string::npos) << left[0].Fault;
        if (c.Fault.empty()) {
          EXPECT_EQ(left[0].Record, (TRecoveryRecord{c.FileName, 64}));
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
  const TLeftCopies found = FindLeftCopies(Folder.string());
  EXPECT_TRUE(found.Copies.empty());
  EXPECT_EQ(found.Skipped, std::vector<std::string>{"The recovery copy \"" + (Folder / "link").string() +
                                                    "\" is left alone. It is a symbolic link"});
  EXPECT_EQ(Names(), (std::vector<std::string>{".new-abc123", "abc123.damaged", "abc123.damaged-2", "link", "notes.txt"}));
  EXPECT_TRUE(fs::exists(elsewhere / TRecoverySlot::MapName));
  EXPECT_TRUE(FindLeftCopies((Dir / "missing").string()).Copies.empty());
  EXPECT_TRUE(FindLeftCopies((Folder / "notes.txt").string()).Copies.empty());
}

// Between the folder's listing and the lock the slot becomes a link to a folder whose map a
// slot-like record would have the scan delete: nothing is followed.
TEST_F(RecoveryScanTest, ASlotSwappedForALinkBeforeItsLockDeletesNothingOutside)
{
  const fs::path elsewhere = LeaveCopy(Dir, "elsewhere", *PlainMap(0, Land, 1), "", LongAgo);
  fs::remove(elsewhere / TRecoverySlot::MapName);
  WriteFile(elsewhere / "precious.png", "x");
  Leave("s");
  const TLeftCopies found = FindLeftCopies(Folder.string(), ReadSlotFile, [&](const std::string& name) {
    fs::remove_all(Folder / name);
    fs::create_directory_symlink(elsewhere, Folder / name);
  });
  EXPECT_TRUE(found.Copies.empty());
  ASSERT_EQ(found.Skipped.size(), 1u);
  EXPECT_NE(found.Skipped[0].find((Folder / "s").string() + "\" is left alone"), std::string::npos) << found.Skipped[0];
  EXPECT_TRUE(fs::is_symlink(Folder / "s"));
  for (const char* name : {TRecoverySlot::LockName, TRecoverySlot::RecordName, "precious.png"})
    EXPECT_TRUE(fs::exists(elsewhere / name)) << name;
}

// Answers the offer as a test script says and records what it saw.
class TScriptedPrompter : public TRecoveryPrompter {
public:
  std::vector<bool> Answers;
  std::vector<std::string> Asked;
  std::vector<TRecoveryRecord> AskedRecords;
  std::vector<std::string> Restored;
  std::vector<std::string> Reports;
  bool RestoreFails = false;

  bool Ask(const TLeftCopy& copy) override
  {
    Asked.push_back(fs::path(copy.Slot.Path()).filename().string());
    AskedRecords.push_back(copy.Record);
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

// Everything under root, as ls -l would show it and the bytes of every file, links not followed.
std::map<std::string, std::string> TreeOf(const fs::path& root)
{
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    std::string state = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " +
                        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode))
      state += " -> " + fs::read_symlink(entry.path()).string();
    else if (S_ISREG(st.st_mode))
      state += " " + ReadFile(entry.path());
    tree[fs::relative(entry.path(), root).string()] = state;
  }
  return tree;
}

struct TUntrustedCase {
  const char* Name;
  // The place made untrusted, under the scratch folder, and what is wrong with it.
  const char* Place;
  std::function<void(const fs::path& place)> Spoil;
  const char* Reason;
  bool NeedsRoot = false;
};

void GiveToNobody(const fs::path& place)
{
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  ASSERT_EQ(::lchown(place.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
}

// A recovery folder, slot or file that is not the user's alone is named in one message and left
// exactly as it was: nothing read, offered, adopted, written or deleted; the keeper writes nothing
// there either.
TEST_F(RecoveryScanTest, PlacesNotTheUsersAloneAreLeftAloneWithOneMessage)
{
  const auto mode = [](fs::perms perms) { return [perms](const fs::path& p) { fs::permissions(p, perms); }; };
  // Moved to the scratch folder, out of the recovery folder, and linked to there.
  const auto linkAway = [this](const fs::path& place) {
    const fs::path real = Dir / (place.filename().string() + "-real");
    fs::rename(place, real);
    fs::create_symlink(real, place);
  };
  const char* other = "It belongs to another user";
  const char* open = "Others than its owner may write in it";
  const char* link = "It is a symbolic link";
  const TUntrustedCase cases[] = {
    {"FolderOfAnotherUser", "recovery", GiveToNobody, other, true},
    {"FolderOpenToTheGroup", "recovery", mode(fs::perms(0770)), open},
    {"FolderOpenToAllSticky", "recovery", mode(fs::perms(01777)), open},
    {"FolderIsALink", "recovery", linkAway, link},
    {"SlotOfAnotherUser", "recovery/s", GiveToNobody, other, true},
    {"SlotOpenToOthers", "recovery/s", mode(fs::perms(0702)), open},
    {"SlotIsALink", "recovery/s", linkAway, link},
    {"MapOfAnotherUser", "recovery/s/map.png", GiveToNobody, other, true},
    {"RecordOpenToTheGroup", "recovery/s/record", mode(fs::perms(0620)), open},
    {"LockOpenToAll", "recovery/s/lock", mode(fs::perms(0666)), open},
    {"MapIsALink", "recovery/s/map.png", linkAway, link},
    {"RecordIsALink", "recovery/s/record", linkAway, link},
  };
  for (const TUntrustedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.NeedsRoot && ::geteuid() != 0)
      continue;
    for (const auto& entry : fs::directory_iterator(Dir))
      fs::remove_all(entry.path());
    fs::create_directory(Folder);
    fs::permissions(Folder, fs::perms::owner_all);
    // The map of a copy that has been saved since: a scan that went in would delete it.
    fs::remove(Leave("s") / TRecoverySlot::RecordName);
    WriteFile(Folder / "s" / TRecoverySlot::RecordName, FormatRecoveryRecord({"/maps/island.png", 64}));
    fs::remove(Folder / "s" / TRecoverySlot::MapName);
    WriteFile(Folder / "s" / TRecoverySlot::MapName, "not a picture, which would be set aside\n");
    c.Spoil(Dir / c.Place);
    const auto before = TreeOf(Dir);

    TMapDocument doc;
    TMapEditor editor(doc);
    TRecoveryKeeper keeper(Folder.string(), doc, editor);
    TScriptedPrompter prompter;
    prompter.Answers = {true};
    EXPECT_FALSE(OfferLeftCopies(keeper, prompter));
    ASSERT_EQ(prompter.Reports.size(), 1u);
    EXPECT_NE(prompter.Reports[0].find("\"" + (Dir / c.Place).string() + "\""), std::string::npos) << prompter.Reports[0];
    EXPECT_NE(prompter.Reports[0].find(c.Reason), std::string::npos) << prompter.Reports[0];
    EXPECT_TRUE(prompter.Asked.empty());
    EXPECT_TRUE(keeper.SlotPath().empty());
    EXPECT_EQ(TreeOf(Dir), before);
  }
}

// A copy that cannot be read for a reason that says nothing of it is reported, left as it is and
// offered at the next start; only one that reads as damaged is set aside.
TEST_F(RecoveryScanTest, ACopyThatCannotBeReadNowWaitsForTheNextStart)
{
  const struct {
    const char* File;
    int Error;
  } cases[] = {
    {TRecoverySlot::MapName, EMFILE},
    {TRecoverySlot::MapName, ENOMEM},
    {TRecoverySlot::RecordName, EIO},
    {TRecoverySlot::RecordName, ENFILE},
  };
  TMapDocument doc;
  TMapEditor editor(doc);
  TRecoveryKeeper keeper(Folder.string(), doc, editor);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " " + std::to_string(c.Error));
    fs::remove_all(Folder / "s");
    Leave("s");
    const TSlotReader failing = [&c](int slotFd, const char* name, std::size_t limit, std::string& bytes) {
      return std::string(name) == c.File ? c.Error : ReadSlotFile(slotFd, name, limit, bytes);
    };
    TScriptedPrompter prompter;
    prompter.Answers = {false};
    EXPECT_FALSE(OfferLeftCopies(keeper, prompter, failing));
    ASSERT_EQ(prompter.Reports.size(), 1u);
    EXPECT_NE(prompter.Reports[0].find("offered again at the next start"), std::string::npos) << prompter.Reports[0];
    EXPECT_TRUE(prompter.Asked.empty());
    EXPECT_EQ(Names(), std::vector<std::string>{"s"});

    TScriptedPrompter nextStart;
    nextStart.Answers = {false};
    EXPECT_FALSE(OfferLeftCopies(keeper, nextStart));
    EXPECT_TRUE(nextStart.Reports.empty());
    EXPECT_EQ(nextStart.AskedRecords, (std::vector<TRecoveryRecord>{{"/maps/island.png", 64}}));
  }
}

} // namespace
