// veltrana-map: checks, describes, decodes and writes map files with the editor's own code.

#include "MapExchangeCommands.h"
#include "MapToolCommands.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage =
  "Usage: veltrana-map COMMAND ARGS...\n"
  "\n"
  "  check [--strict] FILE...\n"
  "                         load each file as the editor does; print \"FILE: ok SIDExSIDE\" or\n"
  "                         \"FILE: MESSAGE\"; exit 0 when every file is a map, 1 otherwise;\n"
  "                         --strict also warns of cells at level 255 (alpha 0)\n"
  "  info FILE              header fields, chunk types in file order, then the check verdict\n"
  "  decode FILE OUT.pam    decode any PNG to an RGB_ALPHA PAM (gamma applied, alpha 255 where\n"
  "                         the image has none), without the map checks\n"
  "  encode IN.pam OUT.png  write a map file as the editor saves one, from an RGB_ALPHA PAM of\n"
  "                         side 64, 128 or 256 whose alpha is 255 - level\n"
  "  export MAP OUT [--format png16|raw16|pgm] [--flip-y] [--pad] [--types OUT-TYPES.png]\n"
  "                         the map as a heightmap: 16-bit greyscale PNG (default), raw 16-bit\n"
  "                         little-endian samples or 16-bit PGM; --flip-y writes the last row\n"
  "                         first, --pad adds a copy of the last row and column, --types also\n"
  "                         writes the surface-type mask (RGBA: mountains, land, water, empty)\n"
  "  import HEIGHTS OUT.png [--types TYPES.png] [--flip-y]\n"
  "                         a map file from an 8- or 16-bit greyscale PNG or PGM heightmap of side\n"
  "                         64, 128 or 256 (one more when padded), types from the mask if given\n"
  "  --help                 show this text\n"
  "\n"
  "Elevation: water at level L is -L, empty 0, land L, mountains 256 + L; a 16-bit sample is\n"
  "round((e + 255) * 65535 / 766).\n"
  "\n"
  "Exit status: 0 success, 1 a file refused or a command failed, 2 usage error.\n";

int UsageError(const std::string& what)
{
  std::cerr << "veltrana-map: " << what << "\n\n" << Usage;
  return ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty())
    return UsageError("no command given");
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << Usage;
    return ExitOk;
  }
  if (command == "check") {
    const bool strict = !rest.empty() && rest[0] == "--strict";
    const std::vector<std::string> files(rest.begin() + (strict ? 1 : 0), rest.end());
    return files.empty() ? UsageError("check needs at least one FILE") : RunCheck(files, strict);
  }
  if (command == "info")
    return rest.size() != 1 ? UsageError("info takes exactly one FILE") : RunInfo(rest[0]);
  if (command == "decode")
    return rest.size() != 2 ? UsageError("decode takes FILE and OUT.pam") : RunDecode(rest[0], rest[1]);
  if (command == "encode")
    return rest.size() != 2 ? UsageError("encode takes IN.pam and OUT.png") : RunEncode(rest[0], rest[1]);
  try {
    if (command == "export")
      return RunExport(rest);
    if (command == "import")
      return RunImport(rest);
  } catch (const EUsageError& e) {
    return UsageError(e.what());
  }
  return UsageError("unknown command \"" + command + "\"");
}
