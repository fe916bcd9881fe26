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

// The command line cut at its first "--", before the windowing library sees it: the library gets
// the program name and what comes before, where it takes out its own options in place; from "--"
// on, every argument is the program's own however it looks.
class TArgumentSplit {
public:
  TArgumentSplit(int argc, char** argv);

  // For the library's constructor, which keeps both and may shrink them.
  int& LibraryArgc() { return Argc; }
  char** LibraryArgv() { return Argv.data(); }

  // Once the library has taken its options: the program's arguments, their bytes as given, also
  // those that are no UTF-8.
  std::vector<std::string> ProgramArguments() const;

private:
  std::vector<char*> Argv;  // ends with a null, as argv does
  int Argc = 0;
  std::vector<std::string> FromEnd;
};

std::string UsageText();

// The full name a relative one stands for, bytes kept as they are and no ".." folded away by
// text: "link/../map.png" is the map.png beside the folder the link leads to, as the kernel has it.
std::string AbsoluteMapPath(const std::string& name);
