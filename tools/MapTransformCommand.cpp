/*
 * Parses the transform command's arguments into an ordered list of steps, then runs those steps in
 * that order on one map document read from the first file and written to the second. Each option
 * is checked as it is parsed and becomes a closure over the editor and document. A bad option or
 * value throws EUsageError inside ParseTransform, which finishes before EditMapFile is called.
 * Flips, turns and shifts rebuild the whole map from MapBlock(doc) and pass it to the editor's
 * ReplaceMap. Resize goes through the editor's own Resize.
 */
#include "MapTransformCommand.h"

#include "MapEdit.h"
#include "MapEditor.h"
#include "MapToolCommands.h"

#include <charconv>
#include <functional>
#include <optional>
#include <string_view>

namespace {

constexpr const char* RotateUsage = "--rotate takes 90, 180 or 270";
constexpr const char* ShiftUsage = "--shift takes DX,DY (whole numbers of cells)";
constexpr const char* ResizeUsage = "--resize takes 64, 128 or 256";
constexpr const char* OperandsUsage = "transform takes IN and OUT";
constexpr int QuarterTurn = 90;
constexpr int FullTurn = 360;
// Cells a larger map gains are empty: black, level 0.
constexpr TPaint GainedCells{ColorBlack, 0};

using TStep = std::function<void(TMapEditor&, TMapDocument&)>;

// Accepts only text that from_chars reads completely as a decimal int. "90" gives 90 and "-3"
// gives -3. "", "+5", " 90", "90x" and values outside int's range give nullopt.
std::optional<int> WholeNumber(std::string_view text)
{
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// Each run reads the current map as a block, transforms it and replaces the whole map. A later
// step therefore sees the result of every earlier step.
TStep Turn(TBlockTransform transform)
{
  return [transform](TMapEditor& editor, TMapDocument& doc) { editor.ReplaceMap(Transformed(MapBlock(doc), transform)); };
}

TStep RotateStep(std::string_view value)
{
  const std::optional<int> degrees = WholeNumber(value);
  // Only 90, 180 and 270 pass. 0 and 360 fall outside the open range, negatives fail the first
  // bound, and 45 fails the remainder test.
  if (!degrees || *degrees <= 0 || *degrees >= FullTurn || *degrees % QuarterTurn != 0)
    throw EUsageError(RotateUsage);
  // For example, 270 / 90 gives 3 clockwise quarter turns, applied one after another when the step
  // runs.
  const int quarters = *degrees / QuarterTurn;
  return [quarters](TMapEditor& editor, TMapDocument& doc) {
    for (int i = 0; i < quarters; ++i)
      Turn(TBlockTransform::TurnClockwise)(editor, doc);
  };
}

TStep ShiftStep(std::string_view value)
{
  // The text splits at the first comma. "3,-2" gives dx 3 and dy -2. "3" has no comma and "3,2,1"
  // leaves "2,1", which is not a whole number, so both throw.
  const std::size_t comma = value.find(',');
  const std::optional<int> dx = comma == value.npos ? std::nullopt : WholeNumber(value.substr(0, comma));
  const std::optional<int> dy = comma == value.npos ? std::nullopt : WholeNumber(value.substr(comma + 1));
  if (!dx || !dy)
    throw EUsageError(ShiftUsage);
  // Captures the plain ints, so the closure holds no optionals.
  return [dx = *dx, dy = *dy](TMapEditor& editor, TMapDocument& doc) {
    editor.ReplaceMap(Shifted(MapBlock(doc), dx, dy));
  };
}

TStep ResizeStep(std::string_view value)
{
  const std::optional<int> side = WholeNumber(value);
  // A value that does not parse becomes -1. Any negative index from MapSizeIndexForSide, parsed or
  // not, is rejected below.
  const int index = side ? MapSizeIndexForSide(*side) : -1;
  if (index < 0)
    throw EUsageError(ResizeUsage);
  // Unlike the other steps, this one ignores the document and asks the editor to resize. Cells the
  // map gains get GainedCells.
  return [index](TMapEditor& editor, TMapDocument&) { editor.Resize(index, GainedCells, ColorBlack); };
}

// Steps keep command-line order. Files keeps the operands in order, and ParseTransform requires
// exactly two of them: input, then output.
struct TTransformArgs {
  std::vector<TStep> Steps;
  std::vector<std::string> Files;
};

// Options keep their order: each is a step. "--rotate 90" and "--rotate=90" both serve.
TTransformArgs ParseTransform(const std::vector<std::string>& args)
{
  TTransformArgs parsed;
  // Set by "--". From then on every argument is an operand, even one that starts with '-'.
  bool operandsOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and any argument not starting with '-' are operands.
    if (operandsOnly || arg.size() < 2 || arg[0] != '-') {
      parsed.Files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    // name is everything before the first '=', or the whole argument when it has none.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // Takes the text after '=' when there is one. Otherwise it consumes the next argument, so in
    // "--rotate 90" the "90" is not also taken as an operand.
    const auto value = [&](const char* usage) -> std::string {
      if (equals != std::string::npos)
        return arg.substr(equals + 1);
      // An option that needs a value but is last throws its own usage text.
      if (i + 1 >= args.size())
        throw EUsageError(usage);
      return args[++i];
    };
    // Flips take no value, so "--flip-x=1" falls through to the unknown-option error.
    if (name == "--flip-x" && equals == std::string::npos)
      parsed.Steps.push_back(Turn(TBlockTransform::FlipX));
    else if (name == "--flip-y" && equals == std::string::npos)
      parsed.Steps.push_back(Turn(TBlockTransform::FlipY));
    else if (name == "--rotate")
      parsed.Steps.push_back(RotateStep(value(RotateUsage)));
    else if (name == "--shift")
      parsed.Steps.push_back(ShiftStep(value(ShiftUsage)));
    else if (name == "--resize")
      parsed.Steps.push_back(ResizeStep(value(ResizeUsage)));
    else
      throw EUsageError("transform has no option \"" + arg + "\"");
  }
  // Fewer or more than two operands is a usage error, raised only after every option has parsed.
  if (parsed.Files.size() != 2)
    throw EUsageError(OperandsUsage);
  return parsed;
}

} // namespace

// Returns EditMapFile's result. All steps run inside its single callback, in parse order. With no
// options the callback changes nothing.
int RunTransform(const std::vector<std::string>& args)
{
  const TTransformArgs parsed = ParseTransform(args);
  return EditMapFile(parsed.Files[0], parsed.Files[1], [&](TMapEditor& editor, TMapDocument& doc) {
    for (const TStep& step : parsed.Steps)
      step(editor, doc);
  });
}
