/*
 * Splits a command's arguments into operands and options checked against the given specs. A "--"
 * ends option parsing, and every later argument is taken as an operand. An unknown option, or a
 * valued option with nothing after it, throws EUsageError.
 */
#include "CommandArguments.h"
#include "MapToolCommands.h"

#include <algorithm>

namespace {

constexpr std::string_view EndOfOptions = "--";

bool LooksLikeOption(const std::string& arg)
{
  // A lone "-" is a name, as it is to most tools.
  return arg.size() > 1 && arg.front() == '-';
}

} // namespace

TCommandArguments ParseCommandArguments(std::string_view command, const std::vector<std::string>& args,
                                        std::span<const TOptionSpec> options)
{
  TCommandArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--", even "-x" is kept as an operand, not read as an option.
    if (arg == EndOfOptions) {
      parsed.Operands.insert(parsed.Operands.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
      break;
    }
    if (!LooksLikeOption(arg)) {
      parsed.Operands.push_back(arg);
      continue;
    }
    const auto spec = std::find_if(options.begin(), options.end(), [&](const TOptionSpec& o) { return o.Name == arg; });
    if (spec == options.end())
      throw EUsageError(std::string(command) + " has no option \"" + arg + "\"");
    // An empty NeedsValue marks a flag, which is stored with an empty value.
    if (spec->NeedsValue.empty()) {
      parsed.Options[arg] = "";
      continue;
    }
    // The spec's NeedsValue text is itself the error message when the value is missing.
    if (i + 1 >= args.size())
      throw EUsageError(std::string(spec->NeedsValue));
    // The next argument is consumed as the value even if it starts with "-".
    parsed.Options[arg] = args[++i];
  }
  return parsed;
}
