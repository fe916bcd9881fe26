/*
 * Reads the arguments in order and stops at the first option that decides the run. It also cuts
 * argv at its first "--", so the windowing library sees only what comes before it; the tail is
 * added back after the library's remaining arguments.
 */
#include "CommandLine.h"

#include <filesystem>

namespace {

// After it every argument is a file name, also one that starts with a dash.
constexpr std::string_view EndOfOptions = "--";

TCommandLine UsageError(std::string error)
{
  return {TCommandAction::UsageError, {}, std::move(error)};
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
  TCommandLine line;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // A lone "-" is too short to be an option, so it is taken as a file name.
    if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      if (arg == EndOfOptions)
        optionsEnded = true;
      else if (arg == "--help" || arg == "-h")
        return {TCommandAction::Help, {}, {}};
      else if (arg == "--version")
        return {TCommandAction::Version, {}, {}};
      else
        return UsageError("unknown option \"" + arg + "\"");
      continue;
    }
    if (!line.MapFile.empty())
      return UsageError("only one FILE can be opened");
    if (arg.empty())
      return UsageError("FILE is empty");
    line.MapFile = arg;
  }
  return line;
}

TArgumentSplit::TArgumentSplit(int argc, char** argv)
{
  int end = 0;
  // argv[0] is never compared, so the program name stays with the library even if it is "--".
  while (end < argc && (end == 0 || argv[end] != EndOfOptions))
    ++end;
  Argv.assign(argv, argv + end);
  Argv.push_back(nullptr);
  Argc = end;
  // The tail starts with the "--" itself, so ParseCommandLine stops reading options there.
  FromEnd.assign(argv + end, argv + argc);
}

std::vector<std::string> TArgumentSplit::ProgramArguments() const
{
  // Reads Argc as the library left it, and skips the program name when there is one.
  std::vector<std::string> args(Argv.begin() + (Argc > 0 ? 1 : 0), Argv.begin() + Argc);
  args.insert(args.end(), FromEnd.begin(), FromEnd.end());
  return args;
}

std::string UsageText()
{
  return "Usage: veltrana [FILE]\n"
         "\n"
         "Starts the terrain map editor; with FILE, opens that map as Load does.\n"
         "\n"
         "  -h, --help     show this text\n"
         "      --version  show the version\n";
}

std::string AbsoluteMapPath(const std::string& name)
{
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(name, error);
  // If the name cannot be made absolute, it is returned as given.
  return error ? name : full.string();
}
