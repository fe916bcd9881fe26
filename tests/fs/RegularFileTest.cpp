/*
 * Checks that OpenRegularFile opens only regular files, following a link to one, and gives
 * NotRegularFileError for fifos, sockets and devices, or the system error for missing paths,
 * folders and paths below a file; SystemErrorText's texts are checked too.
 */
#include "FileError.h"
#include "RegularFile.h"
#include "ScratchDir.h"
#include "NonRegularFiles.h"

#include <cerrno>
#include <filesystem>

namespace {

class RegularFileTest : public ScratchDirTest {};

TEST_F(RegularFileTest, OnlyRegularFilesOpenAndNothingBlocks)
{
  WriteFile(PathOf("map.png"), "twelve bytes");
  MakeFifo(PathOf("fifo"));
  MakeNullDevice(PathOf("null"));
  const TBoundSocket socket(PathOf("socket"));
  std::filesystem::create_directory(PathOf("folder"));
  std::filesystem::create_symlink("fifo", PathOf("to-fifo"));
  std::filesystem::create_symlink("map.png", PathOf("to-map"));

  const struct {
    std::string Path;
    int Error;
  } cases[] = {
    {PathOf("map.png"), 0},
    {PathOf("to-map"), 0},
    {PathOf("missing"), ENOENT},
    {PathOf("folder"), EISDIR},
    {PathOf("fifo"), NotRegularFileError},
    {PathOf("to-fifo"), NotRegularFileError},
    {PathOf("socket"), NotRegularFileError},
    {PathOf("null"), NotRegularFileError},
    {"/dev/null", NotRegularFileError},
    {PathOf("map.png/below"), ENOTDIR},
  };
  for (const auto& c : cases) {
    TReadableFile file;
    // An open of a fifo that has no writer could wait, so every case, the link to the fifo
    // included, must finish without blocking.
    EXPECT_TRUE(EndsWithoutBlocking([&] { file = OpenRegularFile(c.Path); }, PathOf("fifo"))) << c.Path;
    EXPECT_EQ(file.Error, c.Error) << c.Path;
    // A descriptor comes back exactly when the error is zero; both cases that open reach the
    // twelve-byte map, directly or through its link.
    EXPECT_EQ(file.Fd >= 0, c.Error == 0) << c.Path;
    if (file.Fd >= 0) {
      EXPECT_EQ(file.Size, 12u);
      ::close(file.Fd);
    }
  }
}

TEST_F(RegularFileTest, ErrorTexts)
{
  EXPECT_EQ(SystemErrorText(NotRegularFileError), "Not a regular file");
  EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
  EXPECT_EQ(SystemErrorText(EISDIR), "Is a directory");
}

} // namespace
