#include "Folders.h"
#include "OtherUser.h"
#include "ScratchDir.h"
#include "SettingsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(UserSettingsPath, ConfigHomeWhenAbsoluteElseDotConfig)
{
  EXPECT_EQ(UserSettingsPath("/cfg", "/home/u"), "/cfg/Veltrana/Veltrana.ini");
  EXPECT_EQ(UserSettingsPath("", "/home/u"), "/home/u/.config/Veltrana/Veltrana.ini");
  EXPECT_EQ(UserSettingsPath("relative/cfg", "/home/u"), "/home/u/.config/Veltrana/Veltrana.ini");
  EXPECT_EQ(UserSettingsPath("/cfg", ""), "/cfg/Veltrana/Veltrana.ini");
  EXPECT_EQ(UserSettingsPath("", ""), "");
  EXPECT_EQ(UserSettingsPath("relative/cfg", ""), "");
}

// The probe decides and writes as the user it is started as, so the system's own rules for that
// user answer "may write", with nothing faked.
class SettingsLocationTest : public OtherUserTest {
protected:
  void SetUp() override
  {
    SetUpProbe(SETTINGS_LOCATION_PROBE);
    if (!IsSkipped())
      Home = MakeFolder("home", true);
  }

  fs::path MakeFolder(const std::string& name, bool ownedByNobody) const
  {
    const fs::path folder = Dir / name;
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    if (ownedByNobody) {
      EXPECT_EQ(::chown(folder.c_str(), Nobody.pw_uid, Nobody.pw_gid), 0);
    }
    return folder;
  }

  // The probe's two lines: the path chosen, then "written" or the refusal.
  std::pair<std::string, std::string> Run(const fs::path& programFolder, bool asNobody,
                                          const std::string& environment) const
  {
    return RunAs(programFolder, asNobody ? AsUser(Nobody) : "", environment);
  }
  std::pair<std::string, std::string> RunAs(const fs::path& programFolder, const std::string& asUser,
                                            const std::string& environment) const
  {
    const std::string command = asUser + "/usr/bin/env -i " + environment + " " + Probe.string() + " " +
                                programFolder.string() + "/";
    int status = -1;
    const std::string text = CommandOutput(command, status);
    EXPECT_EQ(status, 0) << command;
    const std::size_t end = text.find('\n');
    return {text.substr(0, end), end == std::string::npos ? "" : text.substr(end + 1, text.size() - end - 2)};
  }

  fs::path Home;
};

TEST_F(SettingsLocationTest, BesideTheProgramWhenTheUserMayWriteThere)
{
  const fs::path own = MakeFolder("own", true);
  EXPECT_EQ(Run(own, true, "HOME=" + Home.string()), std::make_pair(own.string() + "/Veltrana.ini", std::string("written")));
  EXPECT_TRUE(fs::exists(own / "Veltrana.ini"));

  // Root may write in a folder whose mode forbids it, so as root nothing changes.
  const fs::path locked = MakeFolder("locked", false);
  fs::permissions(locked, fs::perms(0555));
  EXPECT_EQ(Run(locked, false, "HOME=" + Home.string()),
            std::make_pair(locked.string() + "/Veltrana.ini", std::string("written")));
  EXPECT_FALSE(fs::exists(Home / ".config"));
}

TEST_F(SettingsLocationTest, UserConfigFolderWhenTheProgramFolderIsNotTheirs)
{
  const fs::path system = MakeFolder("system", false);
  const std::string dotConfig = (Home / ".config/Veltrana/Veltrana.ini").string();
  const fs::path configHome = MakeFolder("config-home", true) / "cfg";
  struct {
    std::string Environment;
    std::string Expected;
  } const cases[] = {
    {"HOME=" + Home.string(), dotConfig},
    {"HOME=" + Home.string() + " XDG_CONFIG_HOME=", dotConfig},
    {"HOME=" + Home.string() + " XDG_CONFIG_HOME=" + configHome.string(), (configHome / "Veltrana/Veltrana.ini").string()},
  };
  for (const auto& c : cases) {
    fs::remove_all(Home / ".config");
    EXPECT_EQ(Run(system, true, c.Environment), std::make_pair(c.Expected, std::string("written"))) << c.Environment;
    struct stat st {};
    ASSERT_EQ(::stat(fs::path(c.Expected).parent_path().c_str(), &st), 0) << c.Environment;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a new configuration folder is the user's alone";
    EXPECT_EQ(st.st_uid, Nobody.pw_uid);
  }
  EXPECT_TRUE(fs::is_empty(system));
}

TEST_F(SettingsLocationTest, UnwritableConfigFolderIsReportedWithItsPath)
{
  const fs::path system = MakeFolder("system", false);
  WriteFile(Home / ".config", "");
  const std::string expected = (Home / ".config/Veltrana/Veltrana.ini").string();
  EXPECT_EQ(Run(system, true, "HOME=" + Home.string()), std::make_pair(expected, "Unable to write to " + expected));
}

TEST_F(SettingsLocationTest, AnEmptyOrRelativeHomeIsNotUsed)
{
  const fs::path system = MakeFolder("system", false);
  // The user database's home of nobody is a folder that does not exist.
  const std::string fromUserDatabase =
    fs::is_directory(Nobody.pw_dir) ? std::string(Nobody.pw_dir) + "/.config/Veltrana/Veltrana.ini" : "";
  for (const char* home : {"HOME=", "HOME=relative", "HOME=."})
    EXPECT_EQ(Run(system, true, home).first, fromUserDatabase) << home;
}

// A home that cannot be the user's is no home: the settings and the copies are off, and nothing
// is made under the root folder or in another user's folder.
TEST_F(SettingsLocationTest, AHomeThatIsNotTheUsersIsNone)
{
  const fs::path system = MakeFolder("system", false);
  const fs::path roots = MakeFolder("roots", false);
  WriteFile(Dir / "file", "");
  for (const std::string& home : {std::string("/"), std::string("//"), (Dir / "missing").string(),
                                  (Dir / "file").string(), roots.string()})
    EXPECT_EQ(Run(system, true, "HOME=" + home), std::make_pair(std::string(), std::string("off"))) << home;
  EXPECT_TRUE(fs::is_empty(roots));
  EXPECT_EQ(Run(system, true, "HOME=" + Home.string()).first, (Home / ".config/Veltrana/Veltrana.ini").string());
}

// A user the user database does not know, with no usable HOME: no settings file at all, rather
// than one under the root folder; one beside a program folder the user may write still serves.
TEST_F(SettingsLocationTest, NoHomeAnywhereKeepsNoSettingsFile)
{
  constexpr uid_t FirstUnknownCandidate = 54321;
  uid_t unknown = FirstUnknownCandidate;
  while (::getpwuid(unknown))
    ++unknown;
  const std::string asUnknown = "/usr/bin/setpriv --reuid=" + std::to_string(unknown) +
                                " --regid=" + std::to_string(unknown) + " --clear-groups ";
  const fs::path system = MakeFolder("system", false);
  for (const char* home : {"", "HOME=", "HOME=relative"})
    EXPECT_EQ(RunAs(system, asUnknown, home), std::make_pair(std::string(), std::string("off"))) << home;
  EXPECT_TRUE(fs::is_empty(system));

  const fs::path own = MakeFolder("own", false);
  ASSERT_EQ(::chown(own.c_str(), unknown, unknown), 0);
  EXPECT_EQ(RunAs(own, asUnknown, ""), std::make_pair(own.string() + "/Veltrana.ini", std::string("written")));
}

std::optional<std::string> Variable(const char* name)
{
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value)
{
  value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

// Root may write anywhere, but a packaged or /usr/local program's folder is the system's.
TEST(ChooseSettingsPath, AProgramFolderUnderUsrIsNeverChosen)
{
  if (!MayWriteInFolder("/usr/lib/"))
    GTEST_SKIP() << "needs a user who may write in /usr/lib";
  // A home of the user's own, as one that is not the user's is none.
  std::string ownHome = (fs::temp_directory_path() / "veltrana-home-XXXXXX").string();
  ASSERT_NE(::mkdtemp(ownHome.data()), nullptr);
  const auto home = Variable("HOME");
  const auto configHome = Variable("XDG_CONFIG_HOME");
  ::setenv("HOME", ownHome.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  const std::string chosen = ChooseSettingsPath("/usr/lib/");
  Restore("HOME", home);
  Restore("XDG_CONFIG_HOME", configHome);
  fs::remove_all(ownHome);
  EXPECT_EQ(chosen, ownHome + "/.config/Veltrana/Veltrana.ini");
}

} // namespace
