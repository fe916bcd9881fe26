#pragma once
// The arguments of one command of the map tool: its options, which may stand anywhere before "--",
// and its operands. After "--" every argument is an operand, also one that begins with a dash.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TOptionSpec {
  std::string_view Name;        // "--strict"
  std::string_view NeedsValue;  // empty for a flag; else the usage error when its value is missing
};

struct TCommandArguments {
  std::vector<std::string> Operands;
  std::map<std::string, std::string, std::less<>> Options;  // a flag maps to ""; the last one given counts

  bool Has(std::string_view option) const { return Options.contains(option); }
};

// Throws EUsageError (MapToolCommands.h) for an option the command does not have and for an
// option whose value is missing.
TCommandArguments ParseCommandArguments(std::string_view command, const std::vector<std::string>& args,
                                        std::span<const TOptionSpec> options);
