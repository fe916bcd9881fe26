// A machine shared with other users, with the kernel's link protections off as in many containers:
// links another user planted at each depth of the path, files another user made first in sticky
// world-writable folders, and a settings file beside the program in such a folder. Root and a
// second user save into each; every one is refused and leaves the file it aimed at as it was,
// while the saver's own links and files there are written.

#include "OtherUser.h"
#include "ScratchDir.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A user other than root and nobody, who plants the links and files; no login needed.
constexpr uid_t Planter = 54329;
constexpr mode_t SharedFolder = S_ISVTX | 0777;
const std::string Denied = std::strerror(EACCES);

struct TFileState {
  std::string Bytes;
  uid_t Owner = 0;
  mode_t Mode = 0;
  ino_t Inode = 0;
  bool operator==(const TFileState&) const = default;
};

TFileState State(const fs::path& path)
{
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return {ReadFile(path), st.st_uid, mode_t(st.st_mode & 07777), st.st_ino};
}

std::string ProtectionSetting(const char* name)
{
  std::ifstream in(std::string("/proc/sys/fs/") + name);
  std::string value;
  in >> value;
  return value;
}

class SharedMachineTest : public OtherUserTest {
protected:
  void SetUp() override
  {
    SetUpProbe(SHARED_MACHINE_PROBE);
    if (IsSkipped())
      return;
    // The program's own rules must hold whatever the kernel's; here they are off.
    RecordProperty("protected_symlinks", ProtectionSetting("protected_symlinks"));
    RecordProperty("protected_regular", ProtectionSetting("protected_regular"));
  }

  static fs::path Folder(const fs::path& folder, uid_t owner, mode_t mode)
  {
    fs::create_directories(folder);
    EXPECT_EQ(::chown(folder.c_str(), owner, owner), 0);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
  }

  static void File(const fs::path& path, const std::string& bytes, uid_t owner, mode_t mode)
  {
    WriteFile(path, bytes);
    EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
  }

  static void Link(const fs::path& to, const fs::path& link, uid_t owner)
  {
    fs::create_symlink(to, link);
    EXPECT_EQ(::lchown(link.c_str(), owner, owner), 0);
  }

  std::string Run(bool asNobody, const std::string& mode, const fs::path& path) const
  {
    const std::string command =
      (asNobody ? AsUser(Nobody) : std::string()) + Probe.string() + " " + mode + " '" + path.string() + "' 2>&1";
    int status = -1;
    std::string said = CommandOutput(command, status);
    EXPECT_EQ(status, 0) << command << ": " << said;
    if (!said.empty() && said.back() == '\n')
      said.pop_back();
    return said;
  }

  // A fresh row: the saver's own folder with its own map and settings, and the shared folders.
  void Fresh(bool asNobody)
  {
    Row = Dir / "row";
    fs::remove_all(Row);
    Folder(Row, 0, 0755);
    Saver = asNobody ? Nobody.pw_uid : 0;
    Own = Folder(Row / "own", Saver, 0755);
    File(Own / "map.png", "old map", Saver, 0644);
    File(Own / "Veltrana.ini", "[Optins]\r\npointSz=3\r\n", Saver, 0644);
  }

  static std::string Refusal(const fs::path& path) { return "Cannot create file \"" + path.string() + "\". " + Denied; }

  fs::path Row, Own;
  uid_t Saver = 0;
};

// Links planted by another user in a sticky world-writable folder, as the path's last part or a
// folder one, two or three parts above it, with that folder near the top or deep in the path.
TEST_F(SharedMachineTest, LinksPlantedAtEveryDepthAreNotFollowed)
{
  for (const bool asNobody : {false, true}) {
    for (const char* sharedAt : {"shared", "a/b/shared"}) {
      for (int above = 0; above <= 2; ++above) {
        for (const bool planted : {true, false}) {
          Fresh(asNobody);
          const fs::path shared = Folder(Row / sharedAt, 0, SharedFolder);
          // The link leads to the map itself, its folder, or the folder above that.
          fs::path aimedAt = Own / "map.png";
          fs::path rest;
          if (above >= 1) {
            aimedAt = Own;
            rest = "map.png";
          }
          if (above >= 2) {
            aimedAt = Row;
            rest = fs::path("own") / "map.png";
          }
          Link(aimedAt, shared / "evil", planted ? Planter : Saver);
          const fs::path save = rest.empty() ? shared / "evil" : shared / "evil" / rest;
          const TFileState before = State(Own / "map.png");
          const std::string where = std::string(asNobody ? "nobody" : "root") + ", link in " + sharedAt + " " +
                                    std::to_string(above) + " above, " + (planted ? "planted" : "the saver's own");

          const std::string said = Run(asNobody, "map", save);
          if (planted) {
            EXPECT_EQ(said, Refusal(save)) << where;
            EXPECT_EQ(State(Own / "map.png"), before) << where;
          } else {
            EXPECT_EQ(said, "written") << where;
            EXPECT_NE(ReadFile(Own / "map.png"), before.Bytes) << where;
          }
          EXPECT_EQ(std::distance(fs::directory_iterator(Own), {}), 2) << where << ": a file left";
        }
      }
    }
  }
}

// A file another user made first in a sticky world-writable folder, near the top or deep in the
// path, is not written; one of the saver's own there, or of the folder's owner, is.
TEST_F(SharedMachineTest, FilesPlantedFirstInStickyFoldersAreNotWritten)
{
  for (const bool asNobody : {false, true}) {
    for (const char* sharedAt : {"shared", "a/b/shared"}) {
      const struct {
        const char* Whose;
        bool Planted;
        bool FolderOwners;
      } rows[] = {{"another user's", true, false}, {"the saver's own", false, false}, {"the folder owner's", false, true}};
      for (const auto& row : rows) {
        Fresh(asNobody);
        const fs::path shared = Folder(Row / sharedAt, 0, SharedFolder);
        const fs::path plan = shared / "plan.png";
        File(plan, "planted", row.Planted ? Planter : row.FolderOwners ? 0 : Saver, 0666);
        const TFileState before = State(plan);
        const std::string where = std::string(asNobody ? "nobody" : "root") + ", " + row.Whose + " file in " + sharedAt;

        const std::string said = Run(asNobody, "map", plan);
        if (row.Planted) {
          EXPECT_EQ(said, Refusal(plan)) << where;
          EXPECT_EQ(State(plan), before) << where;
        } else {
          EXPECT_EQ(said, "written") << where;
          EXPECT_NE(ReadFile(plan), "planted") << where;
          EXPECT_EQ(State(plan).Owner, before.Owner) << where;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 1) << where << ": a file left";
      }
    }
  }
}

// The program's folder is sticky and world-writable, and another user has put a settings file
// beside it first: a link to the saver's own settings, to a device, or a file of their own. It is
// neither read nor written; the saver's own settings file there is.
TEST_F(SharedMachineTest, ASettingsFilePlantedBesideTheProgramIsNeitherReadNorWritten)
{
  for (const bool asNobody : {false, true}) {
    enum class TPlant { LinkToOwn, LinkToDevice, File, None };
    for (const TPlant plant : {TPlant::LinkToOwn, TPlant::LinkToDevice, TPlant::File, TPlant::None}) {
      Fresh(asNobody);
      const fs::path program = Folder(Row / "program", 0, SharedFolder);
      const fs::path settings = program / "Veltrana.ini";
      switch (plant) {
      case TPlant::LinkToOwn:
        Link(Own / "Veltrana.ini", settings, Planter);
        break;
      case TPlant::LinkToDevice:
        Link("/dev/ptmx", settings, Planter);
        break;
      case TPlant::File:
        File(settings, "[Optins]\r\npointSz=3\r\n", Planter, 0666);
        break;
      case TPlant::None:
        File(settings, "[Optins]\r\npointSz=3\r\n", Saver, 0644);
        break;
      }
      const std::string where = std::string(asNobody ? "nobody" : "root") + ", plant " + std::to_string(int(plant));
      const TFileState own = State(Own / "Veltrana.ini");
      const TFileState before = plant == TPlant::File ? State(settings) : own;

      EXPECT_EQ(Run(asNobody, "read", settings), plant == TPlant::None ? "pointSz=3" : "pointSz=1") << where;
      const std::string said = Run(asNobody, "settings", settings);
      if (plant == TPlant::None) {
        EXPECT_EQ(said, "written") << where;
        EXPECT_NE(ReadFile(settings).find("pointSz=5"), std::string::npos) << where;
      } else {
        EXPECT_EQ(said, "Unable to write to " + settings.string()) << where;
        EXPECT_EQ(State(Own / "Veltrana.ini"), own) << where;
        if (plant == TPlant::File) {
          EXPECT_EQ(State(settings), before) << where;
        } else {
          EXPECT_TRUE(fs::is_symlink(settings)) << where;
        }
      }
      EXPECT_EQ(std::distance(fs::directory_iterator(program), {}), 1) << where << ": a file left";
    }
  }
}

// An attribute only root may set (security.*) on the saver's own map: a second user's save cannot
// give it to a new file, so it writes the map in place, which keeps it; root's renames a new one.
TEST_F(SharedMachineTest, AnAttributeTheSaverMayNotSetIsKept)
{
  for (const bool asNobody : {false, true}) {
    Fresh(asNobody);
    const fs::path map = Own / "map.png";
    if (::setxattr(map.c_str(), "security.veltrana", "kept", 4, 0) != 0)
      GTEST_SKIP() << "no security attributes here";
    const TFileState before = State(map);
    const char* where = asNobody ? "nobody" : "root";

    EXPECT_EQ(Run(asNobody, "map", map), "written") << where;
    char value[16] = {};
    EXPECT_EQ(::getxattr(map.c_str(), "security.veltrana", value, sizeof value), 4) << where;
    EXPECT_STREQ(value, "kept") << where;
    EXPECT_NE(ReadFile(map), before.Bytes) << where;
    EXPECT_EQ(State(map).Inode == before.Inode, asNobody) << where;
    EXPECT_EQ(std::distance(fs::directory_iterator(Own), {}), 2) << where << ": a file left";
  }
}

} // namespace
