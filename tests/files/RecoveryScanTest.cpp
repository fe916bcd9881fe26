// The copies left by programs that died: what is offered and what is not, in which order, and the
// offer's answers: No deletes, Yes restores and keeps, a copy that does not load is set aside.

#include "DocumentOverview.h"
#include "FileErrors.h"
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
#include <new>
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
  // Part of what the user reads of a record that cannot be used, whose map is offered unnamed.
  std::string RecordFault = "";
};

TEST_F(RecoveryScanTest, OffersWhatIsThereAndTellsWhatIsWrongWithIt)
{
  const std::string map = TRecoverySlot::MapName;
  const std::string record = TRecoverySlot::RecordName;
  const std::string lock = TRecoverySlot::LockName;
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
    // The map is the work: a record that cannot be used only loses it its name.
    {"RecordOfAnotherProgram", [&](const fs::path& s) { WriteFile(s / record, "[Optins]\n"); }, true, Sound, "", true,
     "", "cannot be used: it is no recovery record"},
    {"RecordTooLarge", [&](const fs::path& s) { WriteFile(s / record, std::string(1 << 20, 'x')); }, true, Sound, "",
     true, "", "cannot be used: it is too long"},
    {"RecordIsAFifo", [&](const fs::path& s) { fs::remove(s / record), MakeFifo((s / record).string()); }, true,
     Sound, "", true, "", "Not a regular file"},
    {"RecordOfAnotherSide", [&](const fs::path& s) { WriteFile(s / record, FormatRecoveryRecord({"/x.png", 256})); },
     true, Sound, "", true, "", "cannot be used: it is for a map of another size"},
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
        EXPECT_EQ(left[0].RecordFault.empty(), c.RecordFault.empty()) << left[0].RecordFault;
        EXPECT_NE(left[0].RecordFault.find(c.RecordFault), std::string::npos) << left[0].RecordFault;
        if (c.Fault.empty()) {
          EXPECT_EQ(left[0].RecordFound, c.FileName != "") << left[0].RecordFault;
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

// The map changed between the scan and the restore and no longer decodes.
TEST_F(RecoveryOfferTest, ACopyThatDoesNotDecodeAtTheRestoreIsSetAsideAndTheNextOffered)
{
  Prompter.Answers = {true, true, true};
  Prompter.RestoreThrows = [] { throw EInOutError("refused"); };
  EXPECT_FALSE(OfferLeftCopies(*Keeper, Prompter));
  EXPECT_EQ(Prompter.Asked, (std::vector<std::string>{"new", "middle", "old"}));
  EXPECT_EQ(Prompter.Reports.size(), 4u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"broken.damaged", "middle.damaged", "new.damaged", "old.damaged"}));
  EXPECT_TRUE(Keeper->SlotPath().empty());
}

// A restore that fails for a reason that says nothing of the copy, whether its read or its load
// fails: the slot stays exactly as it was, the user reads why, and the next start offers it again.
TEST_F(RecoveryOfferTest, ARestoreThatFailsForTheMomentLeavesTheCopyForTheNextStart)
{
  const struct {
    const char* Name;
    int ReadError;
    std::function<void()> Throw;
    std::string Reason;
  } cases[] = {
    {"NoDescriptors", EMFILE, nullptr, "Too many open files"},
    {"NoDescriptorsInTheSystem", ENFILE, nullptr, "Too many open files in system"},
    {"NoMemoryToRead", ENOMEM, nullptr, "Cannot allocate memory"},
    {"DiskFails", EIO, nullptr, "Input/output error"},
    {"FolderBrieflyClosed", EACCES, nullptr, "Permission denied"},
    {"NoMemoryToLoad", 0, [] { throw std::bad_alloc(); }, "Cannot allocate memory"},
    {"WindowsRefuseForNow", 0, [] { throw std::runtime_error("not now"); }, "not now"},
  };
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  const fs::path slot = Leave("s");
  // The first scan makes the files private; nothing after it changes them.
  FindLeftCopies(Folder.string());
  const auto before = TreeOf(Folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    int mapReads = 0;
    const TSlotReader failing = [&](int slotFd, const char* name, std::size_t limit, std::string& bytes) {
      // The scan reads the map first; the restore's read is the second.
      if (std::string(name) == TRecoverySlot::MapName && ++mapReads == 2 && c.ReadError != 0)
        return c.ReadError;
      return ReadSlotFile(slotFd, name, limit, bytes);
    };
    TScriptedPrompter prompter;
    prompter.Answers = {true};
    prompter.RestoreThrows = c.Throw;
    EXPECT_FALSE(OfferLeftCopies(*Keeper, prompter, failing));
    EXPECT_EQ(prompter.Asked, std::vector<std::string>{"s"});
    EXPECT_TRUE(prompter.Restored.empty());
    ASSERT_EQ(prompter.Reports.size(), 1u);
    EXPECT_NE(prompter.Reports[0].find("\"" + slot.string() + "\" cannot be read now; it is offered again at the next start"),
              std::string::npos)
      << prompter.Reports[0];
    EXPECT_NE(prompter.Reports[0].find(c.Reason), std::string::npos) << prompter.Reports[0];
    EXPECT_TRUE(Keeper->SlotPath().empty());
    EXPECT_EQ(TreeOf(Folder), before);
  }
  TScriptedPrompter nextStart;
  nextStart.Answers = {true};
  EXPECT_TRUE(OfferLeftCopies(*Keeper, nextStart));
  EXPECT_TRUE(nextStart.Reports.empty());
  EXPECT_EQ(nextStart.Restored, std::vector<std::string>{"s"});
  EXPECT_EQ(nextStart.AskedRecords, (std::vector<TRecoveryRecord>{{"/maps/island.png", 64}}));
}

// The slot's name is taken over while the user is asked: the restore reads the slot it holds.
TEST_F(RecoveryOfferTest, TheRestoreReadsTheCopyInTheSlotItHolds)
{
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  const fs::path slot = Leave("s");
  const std::string map = ReadFile(slot / TRecoverySlot::MapName);
  Prompter.Answers = {true};
  Prompter.WhileAsked = [&](const fs::path& path) {
    fs::rename(path, Folder / "moved");
    LeaveCopy(Folder, "s", *PlainMap(1, Land, 7), "/maps/other.png", LongAgo);
  };
  EXPECT_TRUE(OfferLeftCopies(*Keeper, Prompter));
  EXPECT_EQ(Prompter.RestoredMaps, std::vector<std::string>{map});
}

// A record that cannot be used is said once and set aside in its slot; its map is offered under
// no name, and once restored the keeper writes the record anew.
TEST_F(RecoveryOfferTest, AMapWhoseRecordCannotBeUsedIsOfferedUnnamed)
{
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  const fs::path slot = Leave("s");
  WriteFile(slot / TRecoverySlot::RecordName, "[Optins]\n");
  const std::string map = ReadFile(slot / TRecoverySlot::MapName);
  Prompter.Answers = {true};
  EXPECT_TRUE(OfferLeftCopies(*Keeper, Prompter));
  ASSERT_EQ(Prompter.Reports.size(), 1u);
  EXPECT_NE(Prompter.Reports[0].find("\"" + (slot / TRecoverySlot::RecordName).string() +
                                     "\" cannot be used: it is no recovery record"),
            std::string::npos)
    << Prompter.Reports[0];
  EXPECT_EQ(Prompter.AskedRecords, (std::vector<TRecoveryRecord>{{"", 64}}));
  EXPECT_EQ(Prompter.Restored, std::vector<std::string>{"s"});
  EXPECT_EQ(Keeper->SlotPath(), slot.string());
  EXPECT_EQ(ReadFile(slot / TRecoverySlot::MapName), map);
  EXPECT_FALSE(fs::exists(slot / TRecoverySlot::RecordName));
  EXPECT_EQ(ReadFile(slot.string() + "/" + TRecoverySlot::RecordName + TRecoverySlot::DamagedSuffix), "[Optins]\n");
}

// A start whose user says Yes to every copy: whether one was restored and kept.
TScriptedPrompter OfferSayingYes(const fs::path& folder, bool restored)
{
  TMapDocument doc;
  TMapEditor editor(doc);
  TRecoveryKeeper keeper(folder.string(), doc, editor);
  TScriptedPrompter prompter;
  prompter.Answers = {true, true, true};
  EXPECT_EQ(OfferLeftCopies(keeper, prompter), restored);
  EXPECT_EQ(keeper.SlotPath().empty(), !restored);
  return prompter;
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

// A recovery folder, slot or file of another user, a link, or a file with a second name, is named
// in one message and left exactly as it was: nothing read, offered, adopted, written or deleted;
// the keeper writes nothing there either.
TEST_F(RecoveryScanTest, PlacesNotTheUsersAloneAreLeftAloneWithOneMessage)
{
  // Moved to the scratch folder, out of the recovery folder, and linked to there.
  const auto linkAway = [this](const fs::path& place) {
    const fs::path real = Dir / (place.filename().string() + "-real");
    fs::rename(place, real);
    fs::create_symlink(real, place);
  };
  // Given a second name out of the recovery folder, as anyone could while the folder was open.
  const auto linkHard = [this](const fs::path& place) { fs::create_hard_link(place, Dir / "second-name"); };
  const char* other = "It belongs to another user";
  const char* link = "It is a symbolic link";
  const char* hardLink = "It has another name elsewhere (a hard link)";
  const TUntrustedCase cases[] = {
    {"FolderOfAnotherUser", "recovery", GiveToNobody, other, true},
    {"FolderIsALink", "recovery", linkAway, link},
    {"SlotOfAnotherUser", "recovery/s", GiveToNobody, other, true},
    {"SlotIsALink", "recovery/s", linkAway, link},
    {"MapOfAnotherUser", "recovery/s/map.png", GiveToNobody, other, true},
    {"MapIsALink", "recovery/s/map.png", linkAway, link},
    {"RecordOfAnotherUser", "recovery/s/record", GiveToNobody, other, true},
    {"RecordIsALink", "recovery/s/record", linkAway, link},
    {"MapWithASecondName", "recovery/s/map.png", linkHard, hardLink},
    {"RecordWithASecondName", "recovery/s/record", linkHard, hardLink},
    {"LockWithASecondName", "recovery/s/lock", linkHard, hardLink},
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

    const TScriptedPrompter prompter = OfferSayingYes(Folder, false);
    ASSERT_EQ(prompter.Reports.size(), 1u);
    EXPECT_NE(prompter.Reports[0].find("\"" + (Dir / c.Place).string() + "\""), std::string::npos) << prompter.Reports[0];
    EXPECT_NE(prompter.Reports[0].find(c.Reason), std::string::npos) << prompter.Reports[0];
    EXPECT_TRUE(prompter.Asked.empty());
    EXPECT_EQ(TreeOf(Dir), before);
  }
}

// A folder or file of the user's own that others could read or write, as a umask or a chmod
// leaves it, is no reason to lose the copy: it is made private (0700, 0600) and used.
TEST_F(RecoveryScanTest, TheUsersOwnPlacesOpenToOthersAreMadePrivateAndUsed)
{
  const struct {
    const char* Place;
    mode_t Mode;
  } cases[] = {
    {"", 0770}, {"", 01777}, {"", 0755}, {"", 0500},
    {"s", 0702}, {"s", 0777}, {"s", 02750},
    {"s/map.png", 0666}, {"s/map.png", 04644}, {"s/record", 0620}, {"s/record", 0604}, {"s/lock", 0666},
  };
  const std::map<std::string, mode_t> privateModes = {
    {".", 0700}, {"s", 0700}, {"s/lock", 0600}, {"s/map.png", 0600}, {"s/record", 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Place) + " " + std::to_string(c.Mode));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Leave("s");
    for (const auto& [place, mode] : privateModes)
      ASSERT_EQ(::chmod((Folder / place).c_str(), mode), 0);
    ASSERT_EQ(::chmod((Folder / c.Place).c_str(), c.Mode), 0);

    const TScriptedPrompter prompter = OfferSayingYes(Folder, true);
    EXPECT_TRUE(prompter.Reports.empty()) << prompter.Reports[0];
    EXPECT_EQ(prompter.Restored, std::vector<std::string>{"s"});
    EXPECT_EQ(ModesOf(Folder), privateModes);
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
