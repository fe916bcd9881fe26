/*
 * Checks the command-line layer: AbsoluteMapPath puts the working folder in front of a relative
 * name without folding "..", ParseCommandLine turns the program's arguments into an action and at
 * most one map file, and TArgumentSplit hands the windowing library only the arguments before the
 * first "--" while the program reads the rest. The last test imitates the library taking an option
 * out of its argv in place, so the split must still give the program the right arguments after
 * that.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string Contents(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "link/../map.png" names the map.png beside the folder the link leads to; folding ".." by text
// would open the one in the working folder instead.
TEST(AbsoluteMapPath, LeavesDotDotToTheKernel)
{
  // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own writable buffer
  // is passed and dir then names the new folder.
  std::string dir = (fs::temp_directory_path() / "veltrana-cmdline-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  fs::create_directories(fs::path(dir) / "other" / "sub");
  std::ofstream(fs::path(dir) / "other" / "map.png") << "other's";
  std::ofstream(fs::path(dir) / "map.png") << "here";
  // The target is relative to the link, so link leads to other/sub and link/.. is other, whose
  // map.png holds "other's".
  fs::create_directory_symlink("other/sub", fs::path(dir) / "link");
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const std::string relative = AbsoluteMapPath("link/../map.png");
  const std::string absolute = AbsoluteMapPath(dir + "/link/../map.png");
  fs::current_path(before);
  // Both forms come back with the ".." intact; the relative one only gains the working folder in
  // front.
  EXPECT_EQ(relative, dir + "/link/../map.png");
  EXPECT_EQ(absolute, dir + "/link/../map.png");
  // Opening the returned path lets the kernel follow the link before "..", which reaches
  // other/map.png rather than the map.png in dir.
  EXPECT_EQ(Contents(relative), "other's");
  fs::remove_all(dir);
}

// After "--" every argument is a file name even if it starts with "-"; --version wins over a file
// given before it and leaves MapFile empty; an empty argument and a second file are usage errors.
TEST(CommandLine, ActionsAndTheMapFile)
{
  using enum TCommandAction;
  struct {
    std::vector<std::string> Args;
    TCommandAction Action;
    std::string MapFile;
  } const cases[] = {
    {{}, Run, ""},
    {{"map.png"}, Run, "map.png"},
    {{"-"}, Run, "-"},
    {{"--", "-map.png"}, Run, "-map.png"},
    {{"--help"}, Help, ""},
    {{"-h"}, Help, ""},
    {{"map.png", "--version"}, Version, ""},
    {{"--", "--help"}, Run, "--help"},
    {{"--bogus"}, UsageError, ""},
    {{"a.png", "b.png"}, UsageError, ""},
    {{""}, UsageError, ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    // Labels a failure with the first one or two arguments.
    const std::string shown = c.Args.empty() ? "(none)" : c.Args.front() + (c.Args.size() > 1 ? " " + c.Args[1] : "");
    EXPECT_EQ(line.Action, c.Action) << shown;
    EXPECT_EQ(line.MapFile, c.MapFile) << shown;
    // Error is filled exactly when the action is UsageError.
    EXPECT_EQ(line.Error.empty(), c.Action != UsageError) << shown;
  }
}

// The windowing library sees only what comes before "--" and takes its options out of that in
// place; the program gets the rest, bytes as given.
TEST(CommandLine, TheLibrarySeesNothingFromTheEndOfOptionsOn)
{
  struct {
    std::vector<std::string> Argv;
    std::vector<std::string> LibrarySees;
    int LibraryTakes;  // the library's own option at this index of what it sees, else 0
    std::vector<std::string> ProgramGets;
  } const cases[] = {
    {{"Veltrana", "--", "-reverse"}, {"Veltrana"}, 0, {"--", "-reverse"}},
    {{"Veltrana", "-reverse", "map.png"}, {"Veltrana", "-reverse", "map.png"}, 1, {"map.png"}},
    {{"Veltrana", "-reverse", "--", "--", "x"}, {"Veltrana", "-reverse"}, 1, {"--", "--", "x"}},
    {{"Veltrana", "\xE9le.png"}, {"Veltrana", "\xE9le.png"}, 0, {"\xE9le.png"}},
    {{"Veltrana"}, {"Veltrana"}, 0, {}},
  };
  for (const auto& c : cases) {
    // argv points into a copy, so the in-place shuffle below never touches the case table, and it
    // ends with nullptr as a C argv does.
    std::vector<std::string> storage = c.Argv;
    std::vector<char*> argv;
    for (std::string& arg : storage)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    TArgumentSplit split(int(c.Argv.size()), argv.data());

    // argc is a reference into the split, so decrementing it below is how the split sees that the
    // library took an argument.
    int& argc = split.LibraryArgc();
    char** libraryArgv = split.LibraryArgv();
    EXPECT_EQ(std::vector<std::string>(libraryArgv, libraryArgv + argc), c.LibrarySees) << c.Argv.back();
    EXPECT_EQ(libraryArgv[argc], nullptr);
    if (c.LibraryTakes > 0) {
      // Imitates the library removing its option: the tail, terminating nullptr included, moves
      // one slot left; in the second case -reverse goes and the program then gets only map.png.
      std::copy(libraryArgv + c.LibraryTakes + 1, libraryArgv + argc + 1, libraryArgv + c.LibraryTakes);
      --argc;
    }
    // A "--" reaches the program as its first argument, so the program's own parser still sees the
    // end of options, as the "-reverse -- -- x" case shows.
    EXPECT_EQ(split.ProgramArguments(), c.ProgramGets) << c.Argv.back();
  }
}

} // namespace
