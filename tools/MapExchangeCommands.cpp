/*
 * Converts between map files and heightmaps, with an optional surface-type mask, for the export
 * and import commands. ParseArgs checks the raw arguments against a per-command option table and
 * fills TExchangeArgs. RunExport loads the map as Load does, encodes everything in memory and then
 * writes. RunImport decodes the heightmap and any mask, builds a document and saves it. Failures
 * after parsing print "file: message" and give ExitRefused, while argument errors leave as
 * EUsageError.
 */
#include "MapExchangeCommands.h"
#include "CommandArguments.h"
#include "DocumentOverview.h"
#include "HeightmapDecode.h"
#include "HeightmapEncode.h"
#include "InputFile.h"
#include "MapFile.h"
#include "MapToolCommands.h"
#include "PngSource.h"

#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

// Files holds the operands, the source first and the output second; an empty Types means no mask
// for either command.
struct TExchangeArgs {
  std::vector<std::string> Files;
  THeightmapLayout Layout;
  THeightmapFormat Format = THeightmapFormat::Png16;
  std::string Types;
};

std::optional<THeightmapFormat> FormatNamed(const std::string& name)
{
  if (name == "png16")
    return THeightmapFormat::Png16;
  if (name == "raw16")
    return THeightmapFormat::Raw16;
  if (name == "pgm")
    return THeightmapFormat::Pgm;
  return std::nullopt;
}

constexpr const char* FormatUsage = "--format takes png16, raw16 or pgm";
constexpr TOptionSpec ExportOptions[] = {
  {"--flip-y", ""},
  {"--pad", ""},
  {"--types", "--types needs a file name"},
  {"--format", FormatUsage},
};
constexpr TOptionSpec ImportOptions[] = {
  {"--flip-y", ""},
  {"--types", "--types needs a file name"},
};

TExchangeArgs ParseArgs(const std::string& command, const std::vector<std::string>& args, bool exporting)
{
  // Import's table lacks --pad and --format, so the parser refuses either as an option the command
  // does not have.
  const TCommandArguments given =
    ParseCommandArguments(command, args, exporting ? std::span<const TOptionSpec>(ExportOptions) : ImportOptions);
  TExchangeArgs parsed;
  parsed.Files = given.Operands;
  parsed.Layout.FlipY = given.Has("--flip-y");
  parsed.Layout.Pad = given.Has("--pad");
  if (const auto types = given.Options.find("--types"); types != given.Options.end())
    parsed.Types = types->second;
  if (const auto format = given.Options.find("--format"); format != given.Options.end()) {
    const std::optional<THeightmapFormat> named = FormatNamed(format->second);
    if (!named)
      throw EUsageError(FormatUsage);
    parsed.Format = *named;
  }
  // The option values are checked first, so a bad --format is reported even when the operand count
  // is also wrong.
  if (parsed.Files.size() != 2)
    throw EUsageError(exporting ? "export takes MAP and OUT" : "import takes HEIGHTS and OUT.png");
  return parsed;
}

int Refused(const std::string& file, const std::exception& e)
{
  std::cerr << file << ": " << e.what() << "\n";
  return ExitRefused;
}

} // namespace

int RunExport(const std::vector<std::string>& args)
{
  const TExchangeArgs parsed = ParseArgs("export", args, true);
  const std::string& map = parsed.Files[0];
  TMapDocument doc;
  try {
    TDocumentOverview overview(doc, ColorBlack, ColorBlack);
    LoadMapFile(doc, overview, map);
  } catch (const std::exception& e) {
    return Refused(map, e);
  }
  // Both files are made before either is written.
  const std::string heights = EncodeHeightmap(HeightGridOf(doc, parsed.Layout), parsed.Format);
  // Without --types the mask is not computed at all and types stays empty.
  const std::string types = parsed.Types.empty() ? std::string() : EncodeTypeMask(TypeMaskOf(doc, parsed.Layout));
  try {
    WriteOutput(parsed.Files[1], heights);
    if (!parsed.Types.empty())
      WriteOutput(parsed.Types, types);
  } catch (const std::exception& e) {
    // A write failure is still blamed on the map; the message from WriteOutput names the output
    // file.
    return Refused(map, e);
  }
  // The warning is given only when a mask was written, and it leaves the exit code at ExitOk.
  if (const int lost = parsed.Types.empty() ? 0 : CellsNotCarried(doc); lost > 0)
    std::cerr << map << ": warning: " << lost
              << " cells will not come back unchanged from import (erased cells, empty cells with a level, or "
                 "colours the colour rule does not give)\n";
  return ExitOk;
}

int RunImport(const std::vector<std::string>& args)
{
  const TExchangeArgs parsed = ParseArgs("import", args, false);
  const std::string& heightsFile = parsed.Files[0];
  // current names the input a failure is blamed on: it follows the mask file while that is opened
  // and decoded, and returns to the heights file for building and saving.
  std::string current = heightsFile;
  try {
    TDescriptor heightsFd(-1);
    const std::uint64_t heightsSize = OpenInput(heightsFile, heightsFd);
    TPngFileSource heights(heightsFd.Fd, heightsSize);
    const THeightGrid grid = DecodeHeightmap(heights);
    std::optional<TMaskGrid> mask;
    if (!parsed.Types.empty()) {
      current = parsed.Types;
      TDescriptor maskFd(-1);
      const std::uint64_t maskSize = OpenInput(parsed.Types, maskFd);
      TPngFileSource maskSource(maskFd.Fd, maskSize);
      // The mask is decoded against the heightmap's side, so the heights must be decoded first.
      mask = DecodeTypeMask(maskSource, grid.Side);
    }
    current = heightsFile;
    TMapDocument doc;
    MapFromHeightmap(doc, grid, mask ? &*mask : nullptr, parsed.Layout.FlipY);
    SaveMapFile(doc, parsed.Files[1]);
  } catch (const EPngReadError& e) {
    // A read error from the PNG source is reworded with the name of whichever input was being
    // read.
    return Refused(current, std::runtime_error(ReadErrorText(current, e.Error)));
  } catch (const std::exception& e) {
    return Refused(current, e);
  }
  return ExitOk;
}
