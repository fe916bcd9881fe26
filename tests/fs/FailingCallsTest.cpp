// Every system call of a save, a settings write and a recovery copy write failed in turn: the
// target must be the old file or the new one, byte for byte, with its owner, mode and extended
// attributes (ACL included) as before, no temporary file may be left, and the error must name the
// call that failed.

#include "AtomicFile.h"
#include "MapFile.h"
#include "PosixAcl.h"
#include "RecoveryMapFile.h"
#include "ScratchDir.h"
#include "Settings.h"
#include "SystemCallFaults.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t OtherOwner = 65534;
constexpr mode_t OldMode = 0640;
constexpr int MaxNth = 64;
constexpr int MapSide = 64;
const int InjectedErrors[] = {ENOSPC, EIO, EPERM};

// What a save must keep of a file, and what it may change.
struct TSnapshot {
  std::string Bytes;
  uid_t Owner = 0;
  gid_t Group = 0;
  mode_t Mode = 0;
  ino_t Inode = 0;
  nlink_t Links = 0;
  std::map<std::string, std::string> Attributes;
};

TSnapshot Snapshot(const fs::path& path)
{
  TSnapshot shot;
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  shot.Bytes = ReadFile(path);
  shot.Owner = st.st_uid;
  shot.Group = st.st_gid;
  shot.Mode = st.st_mode & 07777;
  shot.Inode = st.st_ino;
  shot.Links = st.st_nlink;
  std::string names(4096, '\0');
  const ssize_t size = ::llistxattr(path.c_str(), names.data(), names.size());
  for (std::size_t at = 0; size > 0 && at < std::size_t(size);) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    shot.Attributes[name] = Attribute(path, name.c_str());
  }
  return shot;
}

std::set<std::string> Names(const fs::path& folder)
{
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

const std::string& MapBytes()
{
  static const std::string bytes = [] {
    TMapDocument doc;
    doc.MapSize = MapSide;
    return std::string(EncodeMapFile(doc));
  }();
  return bytes;
}

// Runs a writer; the error it reports, or nothing on success.
using TWriter = std::function<std::optional<std::string>(const fs::path& target)>;

template <class TWrite>
std::optional<std::string> Catching(TWrite write)
{
  try {
    write();
    return std::nullopt;
  } catch (const std::exception& error) {
    return error.what();
  }
}

std::optional<std::string> SaveMap(const fs::path& target)
{
  return Catching([&] {
    TMapDocument doc;
    doc.MapSize = MapSide;
    SaveMapFile(doc, target.string());
  });
}

std::optional<std::string> SaveSettings(const fs::path& target)
{
  return Catching([&] { WriteSettings(target.string(), TSettingsValues{}); });
}

std::optional<std::string> WriteCopy(const fs::path& target)
{
  const int folder = ::open(target.parent_path().c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int error = WriteRecoveryMapIn(folder, MapBytes(), std::chrono::system_clock::now());
  ::close(folder);
  return error == 0 ? std::nullopt : std::optional(SystemErrorText(error));
}

// The calls whose failure a writer must report, unless with the error that sends it another way:
// the bytes alone would pass a swallowed fsync. Not here, as it may fail unreported: openat, whose
// failure to read the old file falls back to a path descriptor for its attributes.
const struct {
  TSystemCall Call;
  int Unless = 0;  // an EPERM of fchown or fsetxattr: the file is written in place
} MustBeReported[] = {
  {TSystemCall::Write},     {TSystemCall::Fsync},        {TSystemCall::Fallocate},    {TSystemCall::Ftruncate},
  {TSystemCall::Fsetxattr, EPERM}, {TSystemCall::Fremovexattr}, {TSystemCall::Fchown, EPERM}, {TSystemCall::Fchmod},
  {TSystemCall::Renameat},  {TSystemCall::Unlinkat},
};

bool MustReport(TSystemCall call, int error)
{
  return std::any_of(std::begin(MustBeReported), std::end(MustBeReported),
                     [&](const auto& c) { return c.Call == call && c.Unless != error; });
}

// Whether the filesystem reserves space for a write in place, or the shim says it cannot.
enum class TReserve { AsTheDiskCan, Unsupported };

struct TScenario {
  const char* Name;
  const char* FileName;
  std::string OldBytes;
  bool SecondLink;      // written in place, as no rename may split its links
  bool OldAcl;          // the old file has an access ACL; else only the folder's default offers one
  bool SaysReason;      // the error text carries the system's reason
  TWriter Write;
  std::vector<TSystemCall> Reaches;  // the calls a write makes when nothing fails
  // The settings are written at the close: a folder sync that failed after the rename is not said.
  bool FolderSyncUnsaid = false;
};

// What one write with a fault armed did.
struct TRun {
  bool Fired = false;
  bool Reserved = false;  // the refused reservation was asked for
  bool Said = false;
};

class FailingCallsTest : public ScratchDirTest {
protected:
  // A fresh folder with a default ACL holding the old file, given to another owner, with a user
  // attribute and, as the scenario says, its own ACL or none.
  fs::path Prepare(const TScenario& scenario)
  {
    Folder = Dir / "folder";
    fs::remove_all(Folder);
    fs::create_directory(Folder);
    EXPECT_TRUE(SetAcl(Folder, DefaultAclAttribute, OneReaderAcl())) << Folder;
    const fs::path target = Folder / scenario.FileName;
    WriteFile(target, scenario.OldBytes);
    EXPECT_EQ(::chown(target.c_str(), OtherOwner, OtherOwner), 0);
    EXPECT_EQ(::setxattr(target.c_str(), "user.note", "kept", 4, 0), 0);
    if (!scenario.OldAcl) {
      EXPECT_EQ(::removexattr(target.c_str(), AccessAclAttribute), 0);
    }
    EXPECT_EQ(::chmod(target.c_str(), OldMode), 0);
    if (scenario.SecondLink)
      fs::create_hard_link(target, Folder / "other-link");
    EXPECT_EQ(Attribute(target, AccessAclAttribute) != "<none>", scenario.OldAcl) << scenario.Name;
    return target;
  }

  // Where the scratch folder takes no ACLs, every ACL check would drop out unseen.
  static bool TakesAcls(const fs::path& folder)
  {
    return SetAcl(folder, DefaultAclAttribute, OneReaderAcl()) && ::removexattr(folder.c_str(), DefaultAclAttribute) == 0;
  }

  void Check(const TScenario& scenario, const fs::path& target, const TSnapshot& before,
             const std::set<std::string>& names, const std::string& fresh, const std::optional<std::string>& said,
             bool mayWriteInPlace, const std::string& where) const
  {
    const TSnapshot after = Snapshot(target);
    EXPECT_TRUE(after.Bytes == before.Bytes || after.Bytes == fresh) << where << ": neither old nor new";
    if (!said) {
      EXPECT_EQ(after.Bytes, fresh) << where << ": reported written";
    }
    EXPECT_EQ(after.Owner, before.Owner) << where;
    EXPECT_EQ(after.Group, before.Group) << where;
    EXPECT_EQ(after.Mode, before.Mode) << where;
    EXPECT_EQ(after.Attributes, before.Attributes) << where;
    EXPECT_EQ(after.Links, before.Links) << where;
    EXPECT_EQ(Names(Folder), names) << where << ": a temporary file left";
    if (scenario.SecondLink) {
      EXPECT_EQ(ReadFile(Folder / "other-link"), after.Bytes) << where;
    }
    if (!scenario.SecondLink && !mayWriteInPlace && after.Inode == before.Inode) {
      EXPECT_EQ(after.Bytes, before.Bytes) << where << ": written in place";
    }
  }

  // The bytes the scenario writes when nothing fails.
  std::string Fresh(const TScenario& scenario)
  {
    const fs::path target = Prepare(scenario);
    EXPECT_EQ(scenario.Write(target), std::nullopt) << scenario.Name;
    return ReadFile(target);
  }

  // Writes with the nth call of a kind failing with error, checks what is left and what was said.
  TRun RunFailing(const TScenario& scenario, const std::string& fresh, TSystemCall call, int nth, int error,
                  TReserve reserve)
  {
    const std::string where = std::string(scenario.Name) + ", " + SystemCallName(call) + " " + ErrnoName(error) +
                              " #" + std::to_string(nth);
    const fs::path target = Prepare(scenario);
    const TSnapshot before = Snapshot(target);
    const auto names = Names(Folder);
    if (reserve == TReserve::Unsupported)
      FailNthCall(TSystemCall::Fallocate, 1, EOPNOTSUPP);
    FailNthCall(call, nth, error);
    const std::optional<std::string> said = scenario.Write(target);
    const bool fired = Fired(call);
    const bool reserved = reserve == TReserve::Unsupported && Fired(TSystemCall::Fallocate);
    ClearFaults();
    const bool folderSync = call == TSystemCall::Fsync && nth == 2;
    if (fired && !said && !(scenario.FolderSyncUnsaid && folderSync)) {
      EXPECT_FALSE(MustReport(call, error)) << where << ": the failure was not reported";
    }
    if (reserve == TReserve::Unsupported && !said) {
      EXPECT_TRUE(reserved) << where << ": written without asking for the reservation";
    }
    if (said) {
      EXPECT_TRUE(fired) << where << ": " << *said;
      EXPECT_STREQ(LastFailedCall(), SystemCallName(call)) << where;
      if (scenario.SaysReason) {
        EXPECT_NE(said->find(SystemErrorText(error)), std::string::npos) << where << ": " << *said;
      }
    }
    // Only a file that cannot be given back to its owner, or its attributes, goes down the in-place path.
    Check(scenario, target, before, names, fresh, said,
          (call == TSystemCall::Fchown || call == TSystemCall::Fsetxattr) && error == EPERM, where);
    return {fired, reserved, said.has_value()};
  }

  // Fails the 1st, 2nd, ... call of a kind until a write no longer reaches it; a call the scenario
  // makes must be reached, and without a reservation one of its failures must come after it.
  void FailEachInTurn(const TScenario& scenario, const std::string& fresh, TSystemCall call, int error,
                      TReserve reserve)
  {
    const bool reaches = std::find(scenario.Reaches.begin(), scenario.Reaches.end(), call) != scenario.Reaches.end();
    bool failedAfterReserving = false;
    for (int nth = 1; nth <= MaxNth; ++nth) {
      const TRun run = RunFailing(scenario, fresh, call, nth, error, reserve);
      failedAfterReserving = failedAfterReserving || (run.Fired && run.Reserved && run.Said);
      if (run.Fired)
        continue;
      EXPECT_FALSE(nth == 1 && reaches) << scenario.Name << ": " << SystemCallName(call) << " never reached";
      EXPECT_FALSE(reserve == TReserve::Unsupported && reaches && !failedAfterReserving)
          << scenario.Name << ": no failure of " << SystemCallName(call) << " after the refused reservation";
      return;
    }
    ADD_FAILURE() << scenario.Name << ": " << SystemCallName(call) << " reached more than " << MaxNth << " times";
  }

  fs::path Folder;
};

std::vector<TScenario> Scenarios()
{
  const std::string shortOld = "old";
  const std::string longOld(3 * MapBytes().size(), 'o');
  using enum TSystemCall;
  // A new file takes the old one's owner, attributes and mode, and loses the ACL the folder gave it
  // where the old file had none; in place, the space is reserved and a shorter file cut.
  const std::vector<TSystemCall> renamed = {Openat, Write, Fsync, Fsetxattr, Fchown, Fchmod, Renameat};
  const std::vector<TSystemCall> renamedNoAcl = {Openat, Write, Fsync, Fsetxattr, Fremovexattr, Fchown, Fchmod, Renameat};
  return {
    {"map save", "map.png", shortOld, false, true, true, SaveMap, renamed},
    {"map save, no ACL of its own", "map.png", longOld, false, false, true, SaveMap, renamedNoAcl},
    {"map save in place, growing", "map.png", shortOld, true, true, true, SaveMap, {Openat, Write, Fsync, Fallocate}},
    {"map save in place, shrinking", "map.png", longOld, true, false, true, SaveMap,
     {Openat, Write, Fsync, Fallocate, Ftruncate}},
    {"settings write", "Veltrana.ini", "[Optins]\r\nWizard=1\r\n", false, false, false, SaveSettings, renamedNoAcl, true},
    {"recovery copy", "map.png", shortOld, false, false, true, WriteCopy, renamedNoAcl},
  };
}

TEST_F(FailingCallsTest, EveryCallFailedInTurnLeavesTheOldFileOrTheNewOne)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to give the files to another owner";
  if (!TakesAcls(Dir))
    GTEST_SKIP() << "the scratch folder's filesystem takes no ACLs";
  for (const TScenario& scenario : Scenarios()) {
    const std::string fresh = Fresh(scenario);
    for (const TSystemCall call : AllSystemCalls) {
      for (const int error : InjectedErrors) {
        FailEachInTurn(scenario, fresh, call, error, TReserve::AsTheDiskCan);
      }
    }
  }
}

// Where the filesystem cannot reserve space, the old bytes kept aside are put back after any later
// failure of the write in place.
TEST_F(FailingCallsTest, WithoutReservationTheOldBytesArePutBack)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to give the files to another owner";
  if (!TakesAcls(Dir))
    GTEST_SKIP() << "the scratch folder's filesystem takes no ACLs";
  for (const TScenario& scenario : Scenarios()) {
    if (!scenario.SecondLink)
      continue;
    const std::string fresh = Fresh(scenario);
    for (const TSystemCall call : {TSystemCall::Write, TSystemCall::Fsync, TSystemCall::Ftruncate}) {
      FailEachInTurn(scenario, fresh, call, ENOSPC, TReserve::Unsupported);
    }
  }
}

// Another user swaps a folder on the target's path for a link to root's folder while root saves,
// at each step of the save in turn: root's file of that name stays as it was, and the save lands,
// if anywhere, in the folder it checked.
TEST_F(FailingCallsTest, AFolderSwappedForALinkMidSaveDoesNotRedirectIt)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to give the files to another owner";
  const fs::path victim = Dir / "root-only";
  const fs::path users = Dir / "user";
  const fs::path maps = users / "maps";
  const fs::path moved = users / "maps-moved";
  // The walk down the path opens the root and then each part; a swap before it reaches "maps" is
  // a link that was there before the save, so the moments start once it holds the folder open.
  const int folderOpened = int(std::distance(maps.begin(), maps.end()));
  const std::pair<TSystemCall, int> moments[] = {
    {TSystemCall::Openat, folderOpened + 1}, {TSystemCall::Openat, folderOpened + 2},
    {TSystemCall::Openat, folderOpened + 3}, {TSystemCall::Fchown, 1},
    {TSystemCall::Fsetxattr, 1}, {TSystemCall::Fchmod, 1}, {TSystemCall::Fsync, 1}, {TSystemCall::Renameat, 1},
  };
  for (const auto& [call, nth] : moments) {
    const std::string where = std::string("before ") + SystemCallName(call) + " #" + std::to_string(nth);
    fs::remove_all(victim);
    fs::remove_all(users);
    fs::create_directory(victim);
    WriteFile(victim / "map.png", "root's");
    fs::create_directories(maps);
    WriteFile(maps / "map.png", "user's");
    for (const fs::path& path : {users, maps, maps / "map.png"})
      ASSERT_EQ(::chown(path.c_str(), OtherOwner, OtherOwner), 0);
    ASSERT_EQ(::setxattr((maps / "map.png").c_str(), "user.note", "kept", 4, 0), 0);
    const TSnapshot rootsFile = Snapshot(victim / "map.png");

    BeforeNthCall(call, nth, [&] {
      fs::rename(maps, moved);
      fs::create_directory_symlink(victim, maps);
    });
    const int error = ReplaceFileContents((maps / "map.png").string(), "new");
    EXPECT_TRUE(Fired(call)) << where;
    ClearFaults();

    const TSnapshot after = Snapshot(victim / "map.png");
    EXPECT_EQ(after.Bytes, rootsFile.Bytes) << where;
    EXPECT_EQ(after.Owner, rootsFile.Owner) << where;
    EXPECT_EQ(after.Inode, rootsFile.Inode) << where;
    EXPECT_EQ(Names(victim), std::set<std::string>{"map.png"}) << where;
    if (error == 0) {
      EXPECT_EQ(ReadFile(moved / "map.png"), "new") << where;
      EXPECT_EQ(Snapshot(moved / "map.png").Owner, OtherOwner) << where;
    }
  }
}

} // namespace
