/*
 * Runs the generate and erode commands through the editing core. Options are matched against a
 * per-command table and numbers are read by Number and Option. A value that fails to parse or
 * falls out of range throws EBadValue with that option's usage line. generate gives a fresh
 * document GenerateLand's map, and erode loads a file and places an eroded copy of the whole map
 * back at its origin; both save through EditAndSave.
 */
#include "MapLandCommands.h"

#include "CommandArguments.h"
#include "LandCells.h"
#include "LandGenerator.h"
#include "MapEdit.h"
#include "MapToolCommands.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr const char* SizeUsage = "--size takes 64, 128 or 256";
constexpr const char* SeedUsage = "--seed takes a whole number 0..2147483647";
constexpr const char* WaterUsage = "--water takes a share 0..100";
constexpr const char* MountainsUsage = "--mountains takes a share 0..100, at most 100 with --water";
constexpr const char* FeatureUsage = "--feature takes a number of cells 2..1024";
constexpr const char* RoughnessUsage = "--roughness takes a number 0..1";
constexpr const char* ErosionUsage = "--erosion takes a number of droplets 0..10000000";
constexpr const char* DropletsUsage = "--droplets takes a number of droplets 0..10000000";
constexpr const char* ThermalUsage = "--thermal takes a number of passes 0..1000";

// --island is the only flag; each other entry's text is the message shown when its value is
// missing.
constexpr TOptionSpec GenerateOptions[] = {
  {"--size", SizeUsage},         {"--seed", SeedUsage},           {"--water", WaterUsage},
  {"--mountains", MountainsUsage}, {"--feature", FeatureUsage},   {"--roughness", RoughnessUsage},
  {"--island", ""},              {"--erosion", ErosionUsage},
};
constexpr TOptionSpec ErodeOptions[] = {
  {"--droplets", DropletsUsage}, {"--seed", SeedUsage}, {"--thermal", ThermalUsage}};

// from_chars must consume the whole text, so "64x" is refused rather than read as 64; a floating
// value must also be finite, so "inf" and "nan" are refused.
template <typename T>
std::optional<T> Number(const std::string& text)
{
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value))
      return std::nullopt;
  return value;
}

// The option's value when given, else the default; a value that is no such number is a usage error.
template <typename T>
T Option(const TCommandArguments& given, const char* name, T fallback, const char* usage)
{
  const auto option = given.Options.find(name);
  if (option == given.Options.end())
    return fallback;
  const std::optional<T> value = Number<T>(option->second);
  if (!value)
    throw EBadValue(usage);
  return *value;
}

std::uint32_t Seed(const TCommandArguments& given)
{
  // Read as long long so that negative numbers and values above MaxSeed are caught here instead of
  // wrapping in the cast.
  const long long seed = Option<long long>(given, "--seed", 1, SeedUsage);
  if (seed < 0 || seed > MaxSeed)
    throw EBadValue(SeedUsage);
  return std::uint32_t(seed);
}

// LandParamsFault names the faulty parameter by a short word. This turns the word into that
// option's usage line, and passes a word not in the table through as the message itself.
const char* UsageOfFault(const char* fault)
{
  static constexpr std::pair<const char*, const char*> Usages[] = {
    {"size", SizeUsage},       {"seed", SeedUsage},           {"water", WaterUsage}, {"mountains", MountainsUsage},
    {"feature", FeatureUsage}, {"roughness", RoughnessUsage}, {"erosion", ErosionUsage}};
  for (const auto& [name, usage] : Usages)
    if (std::strcmp(name, fault) == 0)
      return usage;
  return fault;
}

} // namespace

int RunGenerate(const std::vector<std::string>& args)
{
  const TCommandArguments given = ParseCommandArguments("generate", args, GenerateOptions);
  if (given.Operands.size() != 1)
    throw EUsageError("generate takes OUT");
  TLandParams params;
  // Each fallback is the value TLandParams already holds, so an absent option keeps the
  // generator's default; ranges are left to LandParamsFault below.
  params.Size = Option<int>(given, "--size", params.Size, SizeUsage);
  params.Seed = Seed(given);
  params.WaterShare = Option<int>(given, "--water", params.WaterShare, WaterUsage);
  params.MountainShare = Option<int>(given, "--mountains", params.MountainShare, MountainsUsage);
  params.FeatureSize = Option<float>(given, "--feature", params.FeatureSize, FeatureUsage);
  params.Roughness = Option<float>(given, "--roughness", params.Roughness, RoughnessUsage);
  params.Island = given.Has("--island");
  params.ErosionDroplets = Option<int>(given, "--erosion", params.ErosionDroplets, ErosionUsage);
  if (const char* fault = LandParamsFault(params))
    throw EBadValue(UsageOfFault(fault));
  TMapDocument doc;
  doc.SetMapSizeIndex(MapSizeIndexForSide(params.Size));
  const std::string& out = given.Operands[0];
  // The output path is both the save target and the name a failure is blamed on.
  return EditAndSave(doc, out, out, [&](TMapEditor& editor, TMapDocument&) { editor.ReplaceMap(GenerateLand(params)); });
}

int RunErode(const std::vector<std::string>& args)
{
  const TCommandArguments given = ParseCommandArguments("erode", args, ErodeOptions);
  if (given.Operands.size() != 2)
    throw EUsageError("erode takes IN and OUT");
  TErosion erosion;
  erosion.Droplets = Option<int>(given, "--droplets", erosion.Droplets, DropletsUsage);
  erosion.ThermalPasses = Option<int>(given, "--thermal", erosion.ThermalPasses, ThermalUsage);
  erosion.Seed = Seed(given);
  // Unlike generate, erode checks its ranges here against MaxDroplets and MaxThermalPasses rather
  // than through a fault word.
  if (erosion.Droplets < 0 || erosion.Droplets > MaxDroplets)
    throw EBadValue(DropletsUsage);
  if (erosion.ThermalPasses < 0 || erosion.ThermalPasses > MaxThermalPasses)
    throw EBadValue(ThermalUsage);
  return EditMapFile(given.Operands[0], given.Operands[1], [&](TMapEditor& editor, TMapDocument& doc) {
    // The corners are inclusive, so a 64-cell map gives {0, 0, 63, 63}, and the eroded block is
    // placed back at cell 0,0.
    const TCellRect whole{0, 0, doc.MapSize - 1, doc.MapSize - 1};
    editor.PlaceBlock(*ErodedBlock(doc, whole, erosion), TCell{0, 0});
  });
}
