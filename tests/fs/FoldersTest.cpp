/*
 * Checks that CreateFolders makes each missing folder with mode 0700, counts an existing one as
 * made, and returns the errno of a part that is a file; FolderOf is checked on three paths.
 */
#include "Folders.h"
#include "ScratchDir.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Far more parts than any stack could recurse through, and far more than the system allows.
constexpr std::size_t DeepParts = std::size_t(1) << 19;

class FoldersTest : public ScratchDirTest {};

TEST_F(FoldersTest, CreatesMissingFoldersPrivatelyAndStopsAtAFile)
{
  WriteFile(Dir / "file", "");
  // Each part adds two characters, so the path runs to about a million characters; the expected
  // ENOTDIR shows that its first part, a file, ends the walk before its length matters.
  std::string deep = PathOf("file");
  for (std::size_t i = 0; i < DeepParts; ++i)
    deep += "/a";
  const struct {
    std::string Folder;
    int Error;
  } cases[] = {
    {PathOf("new/deeper/deepest/"), 0},
    {PathOf("new//other"), 0},
    {PathOf("new"), 0},
    {PathOf("file"), ENOTDIR},
    {PathOf("file/below/"), ENOTDIR},
    {deep, ENOTDIR},
  };
  // The cases run in order, so "new" already exists by its third case and must still give 0.
  for (const auto& c : cases)
    EXPECT_EQ(CreateFolders(c.Folder), c.Error) << c.Folder.substr(0, 80);
  for (const char* made : {"new", "new/deeper", "new/deeper/deepest", "new/other"}) {
    struct stat st {};
    ASSERT_EQ(::stat(PathOf(made).c_str(), &st), 0) << made;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  EXPECT_TRUE(fs::is_regular_file(Dir / "file"));
}

TEST_F(FoldersTest, FolderOfAPath)
{
  EXPECT_EQ(FolderOf("/tmp/map.png"), "/tmp");
  EXPECT_EQ(FolderOf("maps/map.png"), "maps");
  EXPECT_EQ(FolderOf("map.png"), ".");
}

} // namespace
