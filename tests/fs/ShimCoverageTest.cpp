// Every wrapped call of a map save, a settings write and a settings read failed in turn, the checks
// and reads around the writes included: what the user is told must match what is on disk (a
// failure leaves the old file as it was, a success or a "saved, but" leaves the new one), no
// temporary file may stay, and only a refusal may send a save down the path that writes in place.

#include "FileError.h"
#include "MapFile.h"
#include "ScratchDir.h"
#include "Settings.h"
#include "SystemCallFaults.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t OtherOwner = 65534;
constexpr int MaxNth = 64;
constexpr int MapSide = 64;
const int InjectedErrors[] = {EIO, EACCES};

enum class TOutcome { Written, Refused, WrittenFolderNotSynced };

struct TFileState {
  bool Exists = false;
  std::string Bytes;
  uid_t Owner = 0;
  mode_t Mode = 0;
  ino_t Inode = 0;
  std::string Note;  // the user attribute
};

TFileState State(const fs::path& path)
{
  TFileState state;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0)
    return state;
  state = {true, ReadFile(path), st.st_uid, mode_t(st.st_mode & 07777), st.st_ino, {}};
  char note[64] = {};
  const ssize_t size = ::getxattr(path.c_str(), "user.note", note, sizeof note);
  state.Note = size < 0 ? "<none>" : std::string(note, std::size_t(size));
  return state;
}

std::set<std::string> Names(const fs::path& folder)
{
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.insert(entry.path().filename().string());
  return names;
}

struct TRun {
  TOutcome Outcome = TOutcome::Written;
  std::string Said;
};

TRun SaveMap(const fs::path& target)
{
  TMapDocument doc;
  doc.MapSize = MapSide;
  try {
    SaveMapFile(doc, target.string());
    return {};
  } catch (const EFolderSyncError& e) {
    return {TOutcome::WrittenFolderNotSynced, e.what()};
  } catch (const std::exception& e) {
    return {TOutcome::Refused, e.what()};
  }
}

TRun WriteSettingsFile(const fs::path& target)
{
  try {
    TSettingsValues values;
    values.PointSize = 3;
    WriteSettings(target.string(), values);
    return {};
  } catch (const std::exception& e) {
    return {TOutcome::Refused, e.what()};
  }
}

// A read that could not be made gives the defaults and changes nothing.
TRun ReadSettingsFile(const fs::path& target)
{
  return ReadSettings(target.string()).PointSize == 3 ? TRun{} : TRun{TOutcome::Refused, "defaults"};
}

struct TScenario {
  const char* Name;
  const char* FileName;
  bool OldFile;
  bool SecondLink;   // written in place
  mode_t Mode;
  bool SaysReason;   // a refusal carries the system's reason
  bool Changes;      // a success leaves the new bytes
  std::function<TRun(const fs::path&)> Run;
  // Calls of which some failure must refuse the write: the close of the new file before its rename.
  std::vector<TSystemCall> MustRefuse = {};
};

const std::string OldSettings = "[Optins]\r\npointSz=3\r\n";

std::vector<TScenario> Scenarios()
{
  return {
    {"map save", "map.png", true, false, 0640, true, true, SaveMap, {TSystemCall::Close}},
    {"new map", "map.png", false, false, 0, true, true, SaveMap, {TSystemCall::Close}},
    {"set-user-ID map saved in place", "map.png", true, true, S_ISUID | 0750, true, true, SaveMap},
    {"settings write", "Veltrana.ini", true, false, 0600, false, true, WriteSettingsFile, {TSystemCall::Close}},
    {"first settings write, folder made", "cfg/Veltrana/Veltrana.ini", false, false, 0, false, true,
     WriteSettingsFile},
    {"settings read", "Veltrana.ini", true, false, 0600, false, false, ReadSettingsFile},
  };
}

class ShimCoverageTest : public ScratchDirTest {
protected:
  fs::path Prepare(const TScenario& scenario)
  {
    fs::remove_all(Folder());
    fs::create_directory(Folder());
    const fs::path target = Folder() / scenario.FileName;
    if (!scenario.OldFile)
      return target;
    WriteFile(target, target.extension() == ".ini" ? OldSettings : "old");
    EXPECT_EQ(::chown(target.c_str(), OtherOwner, OtherOwner), 0);
    EXPECT_EQ(::setxattr(target.c_str(), "user.note", "kept", 4, 0), 0);
    EXPECT_EQ(::chmod(target.c_str(), scenario.Mode), 0);
    if (scenario.SecondLink)
      fs::create_hard_link(target, Folder() / "other-link");
    return target;
  }

  fs::path Folder() const { return Dir / "folder"; }

  // Fails the nth call of a kind; false once that call was not reached.
  bool RunFailing(const TScenario& scenario, TSystemCall call, int nth, int error, bool& refused)
  {
    const std::string where = std::string(scenario.Name) + ", " + SystemCallName(call) + " " +
                              ErrnoName(error) + " #" + std::to_string(nth);
    const fs::path target = Prepare(scenario);
    const TFileState before = State(target);
    const std::set<std::string> names = Names(target.parent_path());
    FailNthCall(call, nth, error);
    const TRun run = scenario.Run(target);
    const bool fired = Fired(call);
    ClearFaults();
    const TFileState after = State(target);

    refused = refused || run.Outcome == TOutcome::Refused;
    if (run.Outcome == TOutcome::Refused) {
      EXPECT_TRUE(fired) << where << ": " << run.Said;
      EXPECT_EQ(after.Exists, before.Exists) << where;
      EXPECT_EQ(after.Bytes, before.Bytes) << where << ": refused, yet changed: " << run.Said;
      EXPECT_EQ(after.Inode, before.Inode) << where;
      EXPECT_EQ(Names(target.parent_path()), names) << where << ": a file left";
      if (scenario.SaysReason) {
        EXPECT_NE(run.Said.find(SystemErrorText(error)), std::string::npos) << where << ": " << run.Said;
      }
    } else {
      if (scenario.Changes) {
        EXPECT_NE(after.Bytes, before.Bytes) << where << ": said written, yet unchanged";
      }
      std::set<std::string> expected = names;
      expected.insert(target.filename().string());
      EXPECT_EQ(Names(target.parent_path()), expected) << where << ": a temporary file left";
      if (run.Outcome == TOutcome::WrittenFolderNotSynced) {
        EXPECT_EQ(call, TSystemCall::Fsync) << where;
        EXPECT_NE(run.Said.find("is saved"), std::string::npos) << where << ": " << run.Said;
      }
      // Only the system's refusal of the folder check may choose the write in place.
      if (scenario.OldFile && !scenario.SecondLink && scenario.Changes && after.Inode == before.Inode) {
        EXPECT_TRUE(call == TSystemCall::Faccessat && error == EACCES) << where << ": written in place";
      }
    }
    if (before.Exists) {
      EXPECT_EQ(after.Owner, before.Owner) << where;
      EXPECT_EQ(after.Note, before.Note) << where;
      // The set-ID bits go with new contents only.
      const mode_t kept = after.Bytes == before.Bytes ? before.Mode : before.Mode & 0777;
      EXPECT_EQ(after.Mode, kept) << where;
    }
    if (scenario.SecondLink) {
      EXPECT_EQ(ReadFile(Folder() / "other-link"), after.Bytes) << where;
    }
    return fired;
  }
};

TEST_F(ShimCoverageTest, EveryCallOfEachPathFailedInTurnIsToldAsItLands)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to give the files to another owner";
  for (const TScenario& scenario : Scenarios()) {
    const fs::path target = Prepare(scenario);
    const TRun plain = scenario.Run(target);
    ASSERT_EQ(plain.Outcome, TOutcome::Written) << scenario.Name << ": " << plain.Said;
    for (const TSystemCall call : EverySystemCall()) {
      for (const int error : InjectedErrors) {
        int nth = 1;
        bool refused = false;
        while (nth <= MaxNth && RunFailing(scenario, call, nth, error, refused))
          ++nth;
        EXPECT_LE(nth, MaxNth) << scenario.Name << ": " << SystemCallName(call) << " reached too often";
        if (std::find(scenario.MustRefuse.begin(), scenario.MustRefuse.end(), call) != scenario.MustRefuse.end()) {
          EXPECT_TRUE(refused) << scenario.Name << ": no failure of " << SystemCallName(call) << " was reported";
        }
      }
    }
  }
}

// The folder's sync after the rename fails: the map is saved, and the user is told so and that
// the save may not survive a power cut.
TEST_F(ShimCoverageTest, AFailedFolderSyncSaysTheMapIsSaved)
{
  const fs::path target = Dir / "map.png";
  WriteFile(target, "old");
  FailNthCall(TSystemCall::Fsync, 2, EIO);
  const TRun run = SaveMap(target);
  EXPECT_TRUE(Fired(TSystemCall::Fsync));
  ClearFaults();
  EXPECT_EQ(run.Outcome, TOutcome::WrittenFolderNotSynced);
  EXPECT_EQ(run.Said, "File \"" + target.string() +
                        "\" is saved, but the sync of its folder failed. Input/output error. Save again so that the "
                        "save survives a power cut.");
  EXPECT_NE(ReadFile(target), "old");
}

} // namespace
