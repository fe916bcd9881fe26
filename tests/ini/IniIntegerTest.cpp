/*
 * Reads one value text, as an integer and as a boolean, from a one-key file, with one
 * parameterized case per text. The table pins the number rule: decimal, or hex marked with 0x, x
 * or $, with an optional sign and surrounding spaces or quotes. Hex up to 32 bits wraps into int,
 * and anything else reads as the default.
 */
#include "IniFile.h"
#include "ScratchDir.h"
#include "AtomicFile.h"

#include <climits>
#include <optional>

namespace {

constexpr int Fallback = 99;

struct TNumberCase {
  const char* Text;
  std::optional<int> Number;  // nothing: the text is no number and the default is read
};

// $FFFFFFFF reads as -1 and its negation as 1, while decimal beyond the int range and hex beyond
// 32 bits are not numbers.
const TNumberCase NumberCases[] = {
  {"12", 12}, {"+12", 12}, {"012", 12}, {"0x0C", 12}, {"0X0c", 12}, {"$0c", 12}, {"x0C", 12},
  {"X0C", 12}, {"-0x0C", -12}, {"-$0c", -12}, {"+x0C", 12}, {"  12  ", 12}, {"\"12\"", 12},
  {"00000000000000000012", 12}, {"$00000000FF", 255}, {"0", 0}, {"-0", 0}, {"2", 2}, {"-1", -1},
  {"$FFFFFFFF", -1}, {"-$FFFFFFFF", 1}, {"$80000000", INT_MIN}, {"-$80000000", INT_MIN},
  {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
  {"2147483648", {}}, {"-2147483649", {}}, {"$100000000", {}}, {"0x1FFFFFFFF", {}},
  {"12abc", {}}, {"1.5", {}}, {"0x", {}}, {"$", {}}, {"x", {}}, {"+", {}}, {"-", {}}, {"true", {}},
  {"yes", {}}, {"", {}}, {"1 2", {}}, {"+-1", {}}, {"0x0x1", {}}, {"$G", {}}, {"0b1", {}},
  {"12;", {}}, {"\"12", {}},
};

class IniNumberTest : public ScratchDirTest, public ::testing::WithParamInterface<TNumberCase> {};

TEST_P(IniNumberTest, IntegerAndBooleanFollowTheNumberRule)
{
  const TNumberCase& c = GetParam();
  SCOPED_TRACE(std::string("value text: ") + c.Text);
  const std::string path = PathOf("n.ini");
  WriteFile(path, std::string("[S]\r\nk=") + c.Text + "\r\n");
  const TIniFile file(path, ReplaceFileContents);

  EXPECT_EQ(file.ReadInteger("S", "k", Fallback), c.Number.value_or(Fallback));
  // Both defaults are tried, so a value that is not a number cannot pass by chance, and a number
  // reads true exactly when it is nonzero.
  EXPECT_EQ(file.ReadBool("S", "k", true), c.Number ? *c.Number != 0 : true);
  EXPECT_EQ(file.ReadBool("S", "k", false), c.Number ? *c.Number != 0 : false);
}

INSTANTIATE_TEST_SUITE_P(ValueTexts, IniNumberTest, ::testing::ValuesIn(NumberCases));

} // namespace
