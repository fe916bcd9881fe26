#pragma once
// The program's command line: an optional map file to open at start, --help and --version.

#include <string>
#include <vector>

enum class TCommandAction { Run, Help, Version, UsageError };

struct TCommandLine {
  TCommandAction Action = TCommandAction::Run;
  std::string MapFile;  // empty: start with no map
  std::string Error;    // what was wrong, for UsageError
};

// args without the program name and without the options the windowing library took for itself.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
