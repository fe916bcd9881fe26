#include "CommandLine.h"

#include <gtest/gtest.h>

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

} // namespace
