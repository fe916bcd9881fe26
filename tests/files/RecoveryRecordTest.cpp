// The record beside a recovery copy read back as written, records that are not ours refused with a
// reason, and where the copies live.

#include "RecoveryLocation.h"
#include "RecoveryRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that a record formatted for a recovery copy parses back to the same name and side with no
// fault, that texts differing from the written form are refused with a fault naming why, and how
// the copies' folder is chosen from the state home and the home folder. Parsing takes a fault
// string by reference; it stays empty on success and is checked by substring on refusal.
TEST(RecoveryRecord, ReadsBackWhatItWrote)
{
  // Names with line breaks, backslashes, a byte that is not UTF-8, spaces, equals signs and 4001
  // characters, so escaping must carry every byte back unchanged.
  const std::string names[] = {
    "",
    "/home/u/maps/island.png",
    "/tmp/two\nlines.png",
    "/tmp/back\\slash\\n.png",
    "/tmp/\xe9le non-UTF-8.png",
    "/tmp/ spaces and = signs .png",
    "/" + std::string(4000, 'a'),
  };
  for (const std::string& name : names)
    for (const int side : {64, 128, 256}) {
      const TRecoveryRecord record{name, side};
      std::string fault;
      EXPECT_EQ(ParseRecoveryRecord(FormatRecoveryRecord(record), fault), record) << name << " " << side;
      EXPECT_EQ(fault, "");
    }
}

// A text the parser must refuse, and a phrase its fault must contain.
struct THostileRecord {
  const char* Name;
  std::string Text;
  const char* Fault;
};

TEST(RecoveryRecord, RefusesWhatItDidNotWrite)
{
  // The one header accepted: exact, ending in a bare newline; most cases below keep it and change
  // one thing after it.
  const std::string head = "Veltrana recovery record 1\n";
  const THostileRecord cases[] = {
    {"Empty", "", "no recovery record"},
    {"AnotherProgramsText", "[Optins]\nWizard=0\n", "no recovery record"},
    {"AnotherVersion", "Veltrana recovery record 2\nside 64\nname \n", "no recovery record"},
    {"HeaderCutShort", "Veltrana recovery record 1", "no recovery record"},
    {"HeaderWithCarriageReturn", "Veltrana recovery record 1\r\nside 64\nname \n", "no recovery record"},
    {"NoSide", head + "name /a.png\n", "no side"},
    {"NoName", head + "side 64\n", "no name"},
    {"SideTwice", head + "side 64\nside 64\nname \n", "side twice"},
    {"NameTwice", head + "side 64\nname a\nname b\n", "name twice"},
    {"SideNotAMapSide", head + "side 100\nname \n", "not 64, 128 or 256"},
    {"SideNegative", head + "side -64\nname \n", "not 64, 128 or 256"},
    {"SideTooLargeForAnyNumber", head + "side 99999999999999999999\nname \n", "not 64, 128 or 256"},
    {"SideWithTrailingText", head + "side 64px\nname \n", "not 64, 128 or 256"},
    {"SideInHex", head + "side 0x40\nname \n", "not 64, 128 or 256"},
    {"LastLineCutShort", head + "side 64\nname /a.png", "cut short"},
    {"LineWithoutValue", head + "side\nname \n", "no value"},
    {"UnknownLine", head + "side 64\nname \nowner 1000\n", "unknown line"},
    {"BlankLine", head + "side 64\n\nname \n", "no value"},
    {"UnknownEscape", head + "side 64\nname /a\\t.png\n", "not written as"},
    {"EscapeAtTheEnd", head + "side 64\nname /a\\\n", "not written as"},
    {"NulInTheName", head + "side 64\nname /a" + std::string(1, '\0') + ".png\n", "not written as"},
    {"TooLong", head + "side 64\nname /" + std::string(MaxRecoveryRecordBytes, 'a') + "\n", "too long"},
  };
  // The fault is matched as a substring, so its full wording can change around the phrase without
  // failing the test.
  for (const THostileRecord& c : cases) {
    std::string fault;
    EXPECT_EQ(ParseRecoveryRecord(c.Text, fault), std::nullopt) << c.Name;
    EXPECT_NE(fault.find(c.Fault), std::string::npos) << c.Name << ": " << fault;
  }
}

TEST(RecoveryFolderPath, StateHomeWhenAbsoluteElseDotLocalState)
{
  // A relative state home is passed over like an empty one, falling back to the home's
  // .local/state.
  EXPECT_EQ(RecoveryFolderPath("/state", "/home/u"), "/state/Veltrana/recovery");
  EXPECT_EQ(RecoveryFolderPath("", "/home/u"), "/home/u/.local/state/Veltrana/recovery");
  EXPECT_EQ(RecoveryFolderPath("relative/state", "/home/u"), "/home/u/.local/state/Veltrana/recovery");
  // Without a home only an absolute state home serves; nothing goes under the root folder.
  EXPECT_EQ(RecoveryFolderPath("/state", ""), "/state/Veltrana/recovery");
  EXPECT_EQ(RecoveryFolderPath("", ""), "");
  EXPECT_EQ(RecoveryFolderPath("relative", ""), "");
}

} // namespace
