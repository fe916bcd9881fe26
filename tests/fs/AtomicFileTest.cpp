#include "AtomicFile.h"
#include "ScratchDir.h"
#include "NonRegularFiles.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t LongestName = 255;

class AtomicFileTest : public ScratchDirTest {
protected:
  long Entries(const fs::path& folder) const { return std::distance(fs::directory_iterator(folder), {}); }
};

TEST_F(AtomicFileTest, ReadOnlyModeIsRefusedAndAnyWriteBitAllows)
{
  const struct {
    fs::perms Mode;
    int Error;
  } cases[] = {
    {fs::perms(0444), EACCES}, {fs::perms(0400), EACCES}, {fs::perms(0555), EACCES},
    {fs::perms(0644), 0},      {fs::perms(0200), 0},      {fs::perms(0002), 0},
  };
  for (const auto& c : cases) {
    const std::string path = PathOf("settings.ini");
    fs::remove(path);
    WriteFile(path, "old");
    fs::permissions(path, c.Mode);
    EXPECT_EQ(ReplaceFileContents(path, "new"), c.Error) << int(c.Mode);
    EXPECT_EQ(ReadFile(path), c.Error == 0 ? "new" : "old") << int(c.Mode);
    EXPECT_EQ(fs::status(path).permissions(), c.Mode) << "the mode is kept";
    EXPECT_EQ(Entries(Dir), 1) << "no temporary file left";
  }
}

TEST_F(AtomicFileTest, LinksAreFollowedAndKept)
{
  const fs::path elsewhere = Dir / "elsewhere";
  fs::create_directory(elsewhere);
  WriteFile(elsewhere / "target.ini", "old");
  fs::create_symlink(elsewhere / "target.ini", Dir / "absolute");
  fs::create_symlink("elsewhere/target.ini", Dir / "relative");
  fs::create_symlink("relative", Dir / "chain");

  for (const char* link : {"absolute", "relative", "chain"}) {
    ASSERT_EQ(ReplaceFileContents(PathOf(link), link), 0) << link;
    EXPECT_TRUE(fs::is_symlink(Dir / link)) << link;
    EXPECT_EQ(ReadFile(elsewhere / "target.ini"), link);
    EXPECT_EQ(Entries(elsewhere), 1) << "replaced in the target's own folder";
  }

  // A link to nothing makes its target; a link to a read-only file is refused like the file.
  fs::create_symlink("elsewhere/new.ini", Dir / "dangling");
  ASSERT_EQ(ReplaceFileContents(PathOf("dangling"), "made"), 0);
  EXPECT_TRUE(fs::is_symlink(Dir / "dangling"));
  EXPECT_EQ(ReadFile(elsewhere / "new.ini"), "made");

  fs::permissions(elsewhere / "target.ini", fs::perms(0444));
  EXPECT_EQ(ReplaceFileContents(PathOf("relative"), "new"), EACCES);
  EXPECT_EQ(ReadFile(elsewhere / "target.ini"), "chain");

  fs::create_symlink("loop-b", Dir / "loop-a");
  fs::create_symlink("loop-a", Dir / "loop-b");
  EXPECT_EQ(ReplaceFileContents(PathOf("loop-a"), "x"), ELOOP);
  EXPECT_TRUE(fs::is_symlink(Dir / "loop-a"));
  EXPECT_EQ(Entries(elsewhere), 2);
}

TEST_F(AtomicFileTest, NoRegularFileIsReplaced)
{
  MakeFifo(PathOf("fifo"));
  MakeNullDevice(PathOf("null"));
  const TBoundSocket socket(PathOf("socket"));
  fs::create_directory(PathOf("folder"));
  const struct {
    const char* Name;
    int Error;
    fs::file_type Kind;
  } cases[] = {
    {"fifo", NotRegularFileError, fs::file_type::fifo},
    {"null", NotRegularFileError, fs::file_type::character},
    {"socket", NotRegularFileError, fs::file_type::socket},
    {"folder", EISDIR, fs::file_type::directory},
  };
  for (const auto& c : cases) {
    int error = 0;
    EXPECT_TRUE(EndsWithoutBlocking([&] { error = ReplaceFileContents(PathOf(c.Name), "bytes"); }, PathOf("fifo")));
    EXPECT_EQ(error, c.Error) << c.Name;
    EXPECT_EQ(fs::symlink_status(PathOf(c.Name)).type(), c.Kind) << c.Name;
  }
  EXPECT_EQ(Entries(Dir), 4);
}

TEST_F(AtomicFileTest, LongestLegalNameIsWritten)
{
  const std::string name(LongestName, 'n');
  ASSERT_EQ(ReplaceFileContents(PathOf(name), "first"), 0);
  ASSERT_EQ(ReplaceFileContents(PathOf(name), "second"), 0);
  EXPECT_EQ(ReadFile(Dir / name), "second");
  EXPECT_EQ(Entries(Dir), 1);
  EXPECT_EQ(ReplaceFileContents(PathOf(name + "n"), "x"), ENAMETOOLONG);
}

} // namespace
