/*
 * Tests reading and writing the settings file through ReadSettings and WriteSettings in a scratch
 * folder. Reading takes seven keys from the [Optins] section, matched without regard to case. It
 * accepts decimal, 0x and $ hexadecimal numbers, and leaves defaults for anything else. Writing
 * updates those keys in place, appends the missing ones and keeps every other line. Further tests
 * cover the file's mode, a single rename per write, refusals that carry the path, and files that
 * are links, FIFOs or read-only.
 */
#include "IniFileException.h"
#include "NonRegularFiles.h"
#include "ScratchDir.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a write of the defaults produces when no file exists: the section, then the seven keys in
// their fixed order, all with CRLF line ends.
const std::string EightLines =
  "[Optins]\r\n"
  "mapSzIndex=0\r\n"
  "pointSz=1\r\n"
  "curColorVal=0\r\n"
  "RColor=0\r\n"
  "GColor=0\r\n"
  "BColor=0\r\n"
  "Wizard=1\r\n";

class SettingsTest : public ScratchDirTest {
protected:
  void SetUp() override
  {
    ScratchDirTest::SetUp();
    // The settings file inside the scratch folder; SettingsPath takes a folder ending in a slash.
    Path = SettingsPath(Dir.string() + "/");
  }

  void Put(const std::string& bytes) const { WriteFile(Path, bytes); }
  // Counts the entries in the scratch folder, so a leftover temporary file shows up as one too
  // many.
  long EntriesInDir() const { return std::distance(std::filesystem::directory_iterator(Dir), {}); }

  std::string Path;
};

TEST_F(SettingsTest, PathIsTheProgramFolderAndTheProductName)
{
  EXPECT_EQ(SettingsPath("/opt/veltrana/"), "/opt/veltrana/Veltrana.ini");
}

TEST_F(SettingsTest, FromNothingDefaultsAndTheEightLines)
{
  const TSettingsValues values = ReadSettings(Path);
  EXPECT_EQ(values, TSettingsValues{});
  EXPECT_EQ(values.SurfaceType, stNt);
  EXPECT_TRUE(values.ShowWizard);
  EXPECT_EQ(EntriesInDir(), 0) << "reading creates no file";

  WriteSettings(Path, values);
  EXPECT_EQ(ReadFile(Path), EightLines);
  EXPECT_EQ(EntriesInDir(), 1);
}

// The settings are the user's alone: a new file is 0600 whatever the umask, as is the folder made
// for it; an old file keeps the mode it has.
TEST_F(SettingsTest, ANewSettingsFileIsPrivateWhateverTheUmask)
{
  for (const mode_t mask : {mode_t(022), mode_t(002), mode_t(077), mode_t(000)}) {
    // A path under folders that do not exist yet, so the write must create them; a new one for
    // each mask starts each loop fresh.
    const std::string fresh = (Dir / ("cfg" + std::to_string(mask)) / "Veltrana" / SettingsFileName).string();
    const std::string old = Path;
    Put("[Optins]\r\n");
    ::chmod(old.c_str(), 0644);
    // umask returns the old mask. Restoring it afterwards and checking the result confirms the
    // writes left the process umask as they found it.
    const mode_t before = ::umask(mask);
    WriteSettings(fresh, TSettingsValues{});
    WriteSettings(old, TSettingsValues{});
    EXPECT_EQ(::umask(before), mask);
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600)) << "umask " << mask;
    ASSERT_EQ(::stat(std::filesystem::path(fresh).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0700)) << "umask " << mask;
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0644)) << "umask " << mask;
  }
}

TEST_F(SettingsTest, ReadsStoredValues)
{
  // Values are in field order: mapSzIndex, pointSz, curColorVal, surface type, wizard. The cases
  // show several rules. curColorVal is clamped to 0..255. A set BColor wins over RColor, and
  // GColor wins over RColor. Any nonzero number counts as set. Wizard is off only for 0. A
  // malformed or out-of-int-range number leaves the default.
  struct {
    const char* Body;
    TSettingsValues Expected;
  } const cases[] = {
    {"POINTSZ=4", {0, 4, 0, stNt, true}},
    {"pointSz=0x15\r\nmapSzIndex=7", {7, 21, 0, stNt, true}},
    {"pointSz=$15\r\nmapszindex=-1", {-1, 21, 0, stNt, true}},
    {"curColorVal=300", {0, 1, 255, stNt, true}},
    {"curColorVal=-5", {0, 1, 0, stNt, true}},
    {"CURCOLORVAL=$80", {0, 1, 128, stNt, true}},
    {"RColor=1\r\nBColor=1", {0, 1, 0, stWt, true}},
    {"RColor=1\r\nGColor=1", {0, 1, 0, stLd, true}},
    {"rcolor=-1\r\nGColor=yes", {0, 1, 0, stMn, true}},
    {"Wizard=0", {0, 1, 0, stNt, false}},
    {"Wizard=2", {0, 1, 0, stNt, true}},
    {"Wizard=yes", {0, 1, 0, stNt, true}},
    {"pointSz=4x\r\ncurColorVal=1.5\r\nmapSzIndex=2147483648", {0, 1, 0, stNt, true}},
  };
  for (const auto& c : cases) {
    // The [Other] section carries curColorVal=9, which shows that keys are read only from
    // [Optins].
    Put(std::string("[Other]\r\ncurColorVal=9\r\n[Optins]\r\n") + c.Body + "\r\n");
    EXPECT_EQ(ReadSettings(Path), c.Expected) << c.Body;
  }
}

TEST_F(SettingsTest, WritesValuesAsHeldAndOneFlagAtMost)
{
  // Each surface type sets its one flag and clears the others; values are written as held, with no
  // clamping, and read back equal.
  struct {
    TSettingsValues Values;
    const char* Lines;
  } const cases[] = {
    {{-1, 4, 255, stMn, false}, "mapSzIndex=-1\r\npointSz=4\r\ncurColorVal=255\r\nRColor=1\r\nGColor=0\r\nBColor=0\r\nWizard=0\r\n"},
    {{7, 21, 0, stLd, true}, "mapSzIndex=7\r\npointSz=21\r\ncurColorVal=0\r\nRColor=0\r\nGColor=1\r\nBColor=0\r\nWizard=1\r\n"},
    {{2, 0, 17, stWt, true}, "mapSzIndex=2\r\npointSz=0\r\ncurColorVal=17\r\nRColor=0\r\nGColor=0\r\nBColor=1\r\nWizard=1\r\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(Path);
    WriteSettings(Path, c.Values);
    EXPECT_EQ(ReadFile(Path), std::string("[Optins]\r\n") + c.Lines);
    EXPECT_EQ(ReadSettings(Path), c.Values);
  }
}

TEST_F(SettingsTest, TwoFlagsReadAsOneTypeAndOnlyItsFlagGoesBack)
{
  // RColor and BColor both set read as stWt. The write puts RColor=0 and BColor=1 back in their
  // places and appends the five missing keys in the fixed order.
  Put("[Optins]\r\nRColor=1\r\nBColor=1\r\n");
  const TSettingsValues values = ReadSettings(Path);
  EXPECT_EQ(values.SurfaceType, stWt);
  WriteSettings(Path, values);
  EXPECT_EQ(ReadFile(Path), "[Optins]\r\nRColor=0\r\nBColor=1\r\nmapSzIndex=0\r\npointSz=1\r\ncurColorVal=0\r\n"
                       "GColor=0\r\nWizard=1\r\n");
}

TEST_F(SettingsTest, HandWrittenFileKeepsEverythingElseThroughAWrite)
{
  // Section names match in any case, and key names keep the file's spelling. A rewritten key loses
  // the spaces around '='. Missing keys go after the section's last line, before the blank line
  // that ends it.
  Put("; my settings\r\n"
      "[Window]\r\n"
      "pointSz=99\r\n"
      "\r\n"
      "[OPTINS]\r\n"
      "# size\r\n"
      "MAPSZINDEX = 2\r\n"
      "PointSz=4\r\n"
      "note without equals\r\n"
      "Wizard=0\r\n"
      "extra=keep me\r\n"
      "\r\n"
      "[Last]\r\n"
      "x=1\r\n");
  const TSettingsValues values = ReadSettings(Path);
  EXPECT_EQ(values, (TSettingsValues{2, 4, 0, stNt, false}));

  WriteSettings(Path, {1, 4, 30, stWt, false});
  EXPECT_EQ(ReadFile(Path),
            "; my settings\r\n"
            "[Window]\r\n"
            "pointSz=99\r\n"
            "\r\n"
            "[OPTINS]\r\n"
            "# size\r\n"
            "MAPSZINDEX=1\r\n"
            "PointSz=4\r\n"
            "note without equals\r\n"
            "Wizard=0\r\n"
            "extra=keep me\r\n"
            "curColorVal=30\r\n"
            "RColor=0\r\n"
            "GColor=0\r\n"
            "BColor=1\r\n"
            "\r\n"
            "[Last]\r\n"
            "x=1\r\n");
}

TEST_F(SettingsTest, RefusedWriteRaisesUnableToWriteWithThePath)
{
  // A folder standing where the file goes reads as defaults, and a write cannot replace it.
  std::filesystem::create_directory(Path);
  EXPECT_EQ(ReadSettings(Path), TSettingsValues{});
  try {
    WriteSettings(Path, {});
    FAIL() << "no error";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + Dir.string() + "/Veltrana.ini");
  }
  EXPECT_TRUE(std::filesystem::is_directory(Path));
  EXPECT_EQ(EntriesInDir(), 1) << "no temporary file left behind";
}

TEST_F(SettingsTest, TheSevenKeysGoInOneReplaceOfTheWholeFile)
{
  // One rename into the folder for all seven keys, so two programs ending together leave one
  // program's whole set; the old file, still open here, never sees a byte of the new one.
  Put(EightLines);
  const int old = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(old, 0);
  // Counts IN_MOVED_TO events for the settings name in the folder; each one marks a rename onto
  // the file.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, Dir.c_str(), IN_MOVED_TO), 0);

  WriteSettings(Path, {2, 3, 4, stLd, false});
  int renames = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      renames += event->len > 0 && std::string(event->name) == SettingsFileName ? 1 : 0;
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  ::close(watch);
  EXPECT_EQ(renames, 1);

  // Reads up to one byte past the old text, so a longer file seen through the old descriptor would
  // show up as a size mismatch.
  std::string seen(EightLines.size() + 1, '\0');
  seen.resize(std::size_t(std::max<ssize_t>(0, ::pread(old, seen.data(), seen.size(), 0))));
  ::close(old);
  EXPECT_EQ(seen, EightLines);
  EXPECT_EQ(ReadSettings(Path), (TSettingsValues{2, 3, 4, stLd, false}));
  EXPECT_EQ(EntriesInDir(), 1) << "no temporary file left behind";
}

// A read-only file is refused as it stands; a link is written through; a long name is no obstacle.
// A settings file that is a FIFO is refused before it is opened: a writer waiting at its other end
// is never let through, as opening some devices has effects of its own.
TEST_F(SettingsTest, AFileOfAnotherKindIsNeverOpened)
{
  // The thread's open for writing blocks until something opens the FIFO for reading, so passed
  // turns true only if the settings code opened it.
  MakeFifo(Path);
  std::atomic<bool> passed = false;
  std::thread writer([&] {
    const int fd = ::open(Path.c_str(), O_WRONLY | O_CLOEXEC);
    passed = true;
    if (fd >= 0)
      ::close(fd);
  });
  EXPECT_EQ(ReadSettings(Path), TSettingsValues{});
  EXPECT_THROW(WriteSettings(Path, TSettingsValues{}), EIniFileException);
  // Time for a writer let through to say so.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(passed);
  // A non-blocking open for reading releases the writer thread, so join can return.
  const int reader = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  ::close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo(Path));
}

TEST_F(SettingsTest, ReadOnlyLinkedAndLongNamedFiles)
{
  Put(EightLines);
  // Mode 0444 must make the write fail with the path in its message and leave the contents as they
  // were.
  std::filesystem::permissions(Path, std::filesystem::perms(0444));
  try {
    WriteSettings(Path, {2, 3, 4, stLd, false});
    ADD_FAILURE() << "a read-only file was written";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path);
  }
  EXPECT_EQ(ReadFile(Path), EightLines);

  std::filesystem::permissions(Path, std::filesystem::perms(0644));
  const std::string link = Dir.string() + "/link.ini";
  // A relative link to the settings file: the write goes through to the target, and the link stays
  // a link.
  std::filesystem::create_symlink("Veltrana.ini", link);
  WriteSettings(link, {2, 3, 4, stLd, false});
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadSettings(Path), (TSettingsValues{2, 3, 4, stLd, false}));

  // A final path component of 255 bytes.
  const std::string longest = Dir.string() + "/" + std::string(255, 'v');
  WriteSettings(longest, {1, 1, 1, stWt, true});
  EXPECT_EQ(ReadSettings(longest), (TSettingsValues{1, 1, 1, stWt, true}));
  // Veltrana.ini, link.ini and the long name, and nothing else.
  EXPECT_EQ(EntriesInDir(), 3) << "no temporary file left behind";
}

} // namespace
