// veltrana-map: checks, describes, decodes, transforms, generates, erodes and writes map files with the editor's own code.

#include "CommandArguments.h"
#include "MapExchangeCommands.h"
#include "MapLandCommands.h"
#include "MapToolCommands.h"
#include "MapTransformCommand.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Zero is refused along with any text that is not a whole number, as the wording says.
constexpr const char* MaxPixelsUsage = "--max-pixels takes a number of pixels above 0";

// Printed for --help and after every usage error. It is plain text, not derived from the option
// tables, so it changes only by hand.
constexpr const char* Usage =
  "Usage: veltrana-map COMMAND [OPTIONS] [--] ARGS...\n"
  "\n"
  "  check [--strict] FILE...\n"
  "                         load each file as the editor does; print \"FILE: ok SIDExSIDE\" or\n"
  "                         \"FILE: MESSAGE\"; exit 0 when every file is a map, 1 otherwise;\n"
  "                         --strict also warns of cells at level 255 (alpha 0)\n"
  "  info FILE              header fields, chunk types in file order, then the check verdict\n"
  "  decode [--max-pixels N] FILE OUT.pam\n"
  "                         decode any PNG to an RGB_ALPHA PAM (gamma applied, alpha 255 where\n"
  "                         the image has none), without the map checks; an image of more than\n"
  "                         N pixels (4096 x 4096 unless given) is refused\n"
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
  "  transform [--flip-x] [--flip-y] [--rotate 90|180|270] [--shift DX,DY]\n"
  "            [--resize 64|128|256] IN OUT\n"
  "                         the whole map flipped left-right or top-bottom, turned clockwise,\n"
  "                         shifted DX cells right and DY down with wrap-around, or resized\n"
  "                         (larger keeps the map at the top-left and adds empty cells at level 0,\n"
  "                         smaller crops), in the order given, with the editor's own transforms;\n"
  "                         OUT is written as Save writes a map\n"
  "  generate [--size 64|128|256] [--seed N] [--water P] [--mountains P]\n"
  "           [--feature CELLS] [--roughness R] [--island] [--erosion DROPLETS] OUT\n"
  "                         a map from seeded fractal noise, as the editor's \"Создать рельеф…\"\n"
  "                         makes it: P percent of the cells water (40 unless given) and P\n"
  "                         mountains (15), hills about CELLS across (64), each finer octave R\n"
  "                         times as strong (0.5); --island sinks the land towards the edges (the\n"
  "                         outermost ring is water); DROPLETS of erosion after (0); size 256 and\n"
  "                         seed 1 unless given\n"
  "  erode [--droplets N] [--seed N] [--thermal PASSES] IN OUT\n"
  "                         the whole map worn by N droplets of water (50000) from the seed (1)\n"
  "                         and PASSES of material sliding down slopes steeper than the talus (0),\n"
  "                         as the editor's \"Эрозия…\"; empty and erased cells are walls\n"
  "  --help                 show this text\n"
  "  --version              show the version\n"
  "\n"
  "Options may stand anywhere after the command; after \"--\" every argument is a file name,\n"
  "also one that begins with a dash.\n"
  "\n"
  "Elevation: water at level L is -L, empty 0, land L, mountains 256 + L; a 16-bit sample is\n"
  "round((e + 255) * 65535 / 766).\n"
  "\n"
  "Exit status: 0 success, 1 a file refused or a command failed, 2 usage error.\n";

// Only check and decode take options here; info and encode are parsed with an empty table and so
// refuse any option, while the other commands parse their own arguments.
constexpr TOptionSpec CheckOptions[] = {{"--strict", ""}};
constexpr TOptionSpec DecodeOptions[] = {{"--max-pixels", MaxPixelsUsage}};

int UsageError(const std::string& what)
{
  // The message, a blank line and the full usage all go to standard error, and the status is
  // ExitUsage, 2.
  std::cerr << "veltrana-map: " << what << "\n\n" << Usage;
  return ExitUsage;
}

// The operands of a command that takes exactly `count` of them.
std::vector<std::string> Operands(const TCommandArguments& given, std::size_t count, const char* usage)
{
  if (given.Operands.size() != count)
    throw EUsageError(usage);
  // Returning a copy keeps the operands valid where, as for info and encode, the parsed arguments
  // are a temporary.
  return given.Operands;
}

std::uint64_t MaxPixels(const TCommandArguments& given)
{
  // An absent option means DefaultMaxPixels. from_chars into uint64 refuses a sign, trailing text
  // and overflow, and zero is refused by hand, so "0", "-5" and "10k" are usage errors.
  const auto option = given.Options.find("--max-pixels");
  if (option == given.Options.end())
    return DefaultMaxPixels;
  const std::string& text = option->second;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0)
    throw EUsageError(MaxPixelsUsage);
  return value;
}

int RunCommand(const std::string& command, const std::vector<std::string>& rest)
{
  // check takes any number of files, at least one, and its status covers them all.
  if (command == "check") {
    const TCommandArguments given = ParseCommandArguments(command, rest, CheckOptions);
    if (given.Operands.empty())
      throw EUsageError("check needs at least one FILE");
    return RunCheck(given.Operands, given.Has("--strict"));
  }
  if (command == "info") {
    const auto files = Operands(ParseCommandArguments(command, rest, {}), 1, "info takes exactly one FILE");
    return RunInfo(files[0]);
  }
  if (command == "decode") {
    const TCommandArguments given = ParseCommandArguments(command, rest, DecodeOptions);
    const auto files = Operands(given, 2, "decode takes FILE and OUT.pam");
    // MaxPixels is read after the operand count, so a wrong count is reported before a bad
    // --max-pixels.
    return RunDecode(files[0], files[1], MaxPixels(given));
  }
  if (command == "encode") {
    const auto files = Operands(ParseCommandArguments(command, rest, {}), 2, "encode takes IN.pam and OUT.png");
    return RunEncode(files[0], files[1]);
  }
  // The remaining commands get the arguments as they stand and parse their options themselves.
  if (command == "export")
    return RunExport(rest);
  if (command == "import")
    return RunImport(rest);
  if (command == "transform")
    return RunTransform(rest);
  if (command == "generate")
    return RunGenerate(rest);
  if (command == "erode")
    return RunErode(rest);
  // An unknown word ends up in main's usage handler, with the full usage text.
  throw EUsageError("unknown command \"" + command + "\"");
}

} // namespace

int main(int argc, char** argv)
{
  // args drops the program name, so args[0] is the command and the rest is handed on to it.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty())
    return UsageError("no command given");
  const std::string& command = args[0];
  // Help words count only as the first argument; after a command they reach its parser like any
  // other argument.
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << Usage;
    return ExitOk;
  }
  if (command == "--version") {
    // VELTRANA_VERSION must expand to a string literal, because it is joined to the neighbouring
    // literals.
    std::cout << "veltrana-map " VELTRANA_VERSION "\n";
    return ExitOk;
  }
  try {
    return RunCommand(command, {args.begin() + 1, args.end()});
  } catch (const EBadValue& e) {
    std::cerr << "veltrana-map: " << e.what() << "\n";
    return ExitUsage;
  } catch (const EUsageError& e) {
    return UsageError(e.what());
  }
}
