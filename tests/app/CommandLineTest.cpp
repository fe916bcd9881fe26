#include "CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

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
    const std::string shown = c.Args.empty() ? "(none)" : c.Args.front() + (c.Args.size() > 1 ? " " + c.Args[1] : "");
    EXPECT_EQ(line.Action, c.Action) << shown;
    EXPECT_EQ(line.MapFile, c.MapFile) << shown;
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
    std::vector<std::string> storage = c.Argv;
    std::vector<char*> argv;
    for (std::string& arg : storage)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    TArgumentSplit split(int(c.Argv.size()), argv.data());

    int& argc = split.LibraryArgc();
    char** libraryArgv = split.LibraryArgv();
    EXPECT_EQ(std::vector<std::string>(libraryArgv, libraryArgv + argc), c.LibrarySees) << c.Argv.back();
    EXPECT_EQ(libraryArgv[argc], nullptr);
    if (c.LibraryTakes > 0) {
      std::copy(libraryArgv + c.LibraryTakes + 1, libraryArgv + argc + 1, libraryArgv + c.LibraryTakes);
      --argc;
    }
    EXPECT_EQ(split.ProgramArguments(), c.ProgramGets) << c.Argv.back();
  }
}

} // namespace
