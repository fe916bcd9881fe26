/*
 * Tests the profile-file reader and writer against real files in a scratch folder. Reads must
 * follow section and key rules the same way in CR LF, LF, CR and UTF-16 files, and a missing or
 * unreadable file reads as defaults. Each write must change only the touched line and hand the
 * whole new file to the replace function given to TIniFile, in one call. The Read and Edit helpers
 * store the bytes first and open a fresh TIniFile, so every check sees the file as it is on disk.
 * Refused writes are checked both by their exception text and by the file left unchanged.
 */
#include "IniFile.h"
#include "IniFileException.h"
#include "ScratchDir.h"
#include "NonRegularFiles.h"
#include "AtomicFile.h"

#include <climits>
#include <optional>

namespace {

// The default passed to ReadString; getting it back means the key was not found, which tells a
// missing key apart from an empty value.
constexpr const char* Missing = "<missing>";
// 64 MiB; the large-file test builds a file of exactly this size and then one byte more.
constexpr std::size_t LargestFile = std::size_t(64) << 20;

// Text as a UTF-16 LE file with its byte-order mark; every byte of text becomes one code unit.
std::string Utf16(const std::string& text)
{
  // The FF FE mark comes first; each byte of text is followed by a zero byte, so a byte above 0x7F
  // becomes a code unit of that same value and is never decoded as UTF-8.
  std::string bytes = "\xFF\xFE";
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
  // Searching resumes after the inserted text, so replaced text is never scanned again; for
  // "a\r\nb" with "\r\n" to "\n", the next search starts at the b.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Each helper writes to a fixed file name in the scratch folder and opens a new TIniFile on it,
// with ReplaceFileContents as the replace function.
class IniFileTest : public ScratchDirTest {
protected:
  std::string Read(const std::string& bytes, const char* section, const char* key)
  {
    WriteFile(PathOf("r.ini"), bytes);
    return TIniFile(PathOf("r.ini"), ReplaceFileContents).ReadString(section, key, Missing);
  }

  std::string Edit(const std::string& before, const char* section, const char* key, const char* value)
  {
    const std::string path = PathOf("w.ini");
    // An empty before means no file at all, so the first-write case starts from a missing file.
    if (!before.empty())
      WriteFile(path, before);
    TIniFile(path, ReplaceFileContents).WriteString(section, key, value);
    return ReadFile(path);
  }
};

// One file with traps: a comment and a key before any section, a spaced and oddly cased header, a
// key repeated in another case, quoted values, comment lines, a line without '=', and a second
// header for the same section. Its last line has no line end.
const std::string HandWritten =
  "; c=1\r\n"
  "top=0\r\n"
  "[Other]\r\n"
  "pointSz=9\r\n"
  "  [ optins ]  \r\n"
  "  PointSZ = 4 \r\n"
  "quoted=\"  5 \"\r\n"
  "single='7'\r\n"
  "half=\"8\r\n"
  "#hash=3\r\n"
  ";semi=3\r\n"
  "noequals\r\n"
  "empty=\r\n"
  "pointsz=5\r\n"
  "[Optins]\r\n"
  "late=6\r\n"
  "[Next]\r\n"
  "after=1";

// The first match wins: PointSZ=4 beats the later pointsz=5, and the second [Optins] header adds
// nothing, so late is missing. Names match without case and with spaces trimmed. Matching outer
// quotes are stripped but the spaces inside them kept, while an unmatched quote stays in the
// value.
TEST_F(IniFileTest, ReadsByProfileConventions)
{
  struct {
    const char* Section;
    const char* Key;
    const char* Value;
  } const cases[] = {
    {"Optins", "pointSz", "4"},     {"OPTINS", "POINTSZ", "4"},  {"Optins", "quoted", "  5 "},
    {"Optins", "single", "7"},      {"Optins", "half", "\"8"},   {"Optins", "#hash", Missing},
    {"Optins", "hash", Missing},    {"Optins", ";semi", Missing}, {"Optins", "noequals", Missing},
    {"Optins", "empty", ""},        {"Optins", "late", Missing}, {"Optins", "top", Missing},
    {"Other", "pointSz", "9"},      {"Next", "after", "1"},      {"Gone", "pointSz", Missing},
    {"Optins", "c", Missing},
  };
  // The same lines with every kind of line end and in UTF-16.
  const std::pair<const char*, std::string> files[] = {
    {"CR LF", HandWritten},
    {"LF", Replaced(HandWritten, "\r\n", "\n")},
    {"CR", Replaced(HandWritten, "\r\n", "\r")},
    {"UTF-16", Utf16(HandWritten)},
    {"UTF-16 LF", Utf16(Replaced(HandWritten, "\r\n", "\n"))},
  };
  // Every case is read from every encoding, and a failure names both the encoding and the case.
  for (const auto& [kind, file] : files)
    for (const auto& c : cases)
      EXPECT_EQ(Read(file, c.Section, c.Key), c.Value) << kind << ": " << c.Section << " " << c.Key;
  // The code unit with bytes 1A 04 is above 0xFF and reads back as '?', followed by the 7.
  EXPECT_EQ(Read(Utf16("[A]\r\nk=") + "\x1A\x04" + std::string("7\0", 2), "A", "k"), "?7");
}

// No file, a file under a missing folder, and a folder in the file's place all read as if empty,
// so each call returns its default.
TEST_F(IniFileTest, MissingOrUnreadableFileReadsAsEmpty)
{
  EXPECT_EQ(TIniFile(PathOf("none.ini"), ReplaceFileContents).ReadString("S", "k", Missing), Missing);
  EXPECT_EQ(TIniFile(PathOf("none/x.ini"), ReplaceFileContents).ReadInteger("S", "k", 7), 7);
  std::filesystem::create_directory(PathOf("dir.ini"));
  EXPECT_EQ(TIniFile(PathOf("dir.ini"), ReplaceFileContents).ReadBool("S", "k", true), true);
}

TEST_F(IniFileTest, WriteChangesOneLineAndKeepsEveryOtherByte)
{
  // Why names the case; an empty Before means no file; After is the whole file expected after
  // writing key=2.
  struct {
    const char* Why;
    std::string Before;
    const char* Section;
    const char* Key;
    std::string After;
  } const cases[] = {
    {"file from nothing", "", "A", "x", "[A]\r\nx=2\r\n"},
    {"in place, file's spelling kept", "; \xCA\xE0\xF0\xF2\xE0\r\n[A]\r\nx=1\r\n  Key = old \r\ny=2\r\n", "a", "KEY",
     "; \xCA\xE0\xF0\xF2\xE0\r\n[A]\r\nx=1\r\nKey=2\r\ny=2\r\n"},
    {"after the section's last key", "[A]\r\ny=1\r\n; note\r\n\r\n[B]\r\nz=2\r\n", "A", "x",
     "[A]\r\ny=1\r\nx=2\r\n; note\r\n\r\n[B]\r\nz=2\r\n"},
    {"section without keys", "[A]\r\n\r\n[B]\r\n", "A", "x", "[A]\r\nx=2\r\n\r\n[B]\r\n"},
    {"new section after a last line without end", "[B]\r\ny=1", "A", "x", "[B]\r\ny=1\r\n[A]\r\nx=2\r\n"},
    {"first of repeats", "[A]\r\nx=1\r\nx=3\r\n[a]\r\nx=4\r\n", "a", "X", "[A]\r\nx=2\r\nx=3\r\n[a]\r\nx=4\r\n"},
    {"comment is no key", "[A]\r\n;x=1\r\n#x=1\r\n", "A", "x", "[A]\r\nx=2\r\n;x=1\r\n#x=1\r\n"},
    {"key outside sections", "x=1\r\n[A]\r\n", "A", "x", "x=1\r\n[A]\r\nx=2\r\n"},
    {"UTF-8 mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
    {"LF kept in place", "[A]\nx=1\n\n", "A", "x", "[A]\nx=2\n\n"},
    {"LF for a new key", "[A]\ny=1\n[B]\n", "A", "x", "[A]\ny=1\nx=2\n[B]\n"},
    {"LF for a new section", "[B]\ny=1\n", "A", "x", "[B]\ny=1\n[A]\nx=2\n"},
    {"CR kept in place", "[A]\rx=1\r\r", "A", "x", "[A]\rx=2\r\r"},
    {"CR for a new key", "[A]\ry=1\r[B]\r", "A", "x", "[A]\ry=1\rx=2\r[B]\r"},
    {"CR for a new section after a last line without end", "[B]\ry=1", "A", "x", "[B]\ry=1\r[A]\rx=2\r"},
    {"mixed: the first line end counts for new lines", "[B]\nq=1\r\n", "A", "x", "[B]\nq=1\r\n[A]\nx=2\n"},
    {"mixed: a changed line keeps its own end", "[A]\r\nx=1\n", "A", "x", "[A]\r\nx=2\n"},
    {"last line without end stays so", "[A]\nx=1", "A", "x", "[A]\nx=2"},
    {"CR not joined to an LF line that follows", "[A]\ry=1\r\n\n", "A", "x", "[A]\ry=1\r\nx=2\r\n\n"},
    {"UTF-16 in place", Utf16("[A]\r\nx=1\r\n[B]\r\n"), "A", "x", Utf16("[A]\r\nx=2\r\n[B]\r\n")},
    {"UTF-16 new key, other text kept", Utf16("[A]\r\n; ") + std::string("\x1A\x04\r\0\n\0", 6), "A", "x",
     Utf16("[A]\r\nx=2\r\n; ") + std::string("\x1A\x04\r\0\n\0", 6)},
    {"UTF-16 new section", Utf16("[B]\ny=1\n"), "A", "x", Utf16("[B]\ny=1\n[A]\nx=2\n")},
    {"UTF-16 odd last byte kept last", Utf16("[A]\r\n") + "\x01", "A", "x", Utf16("[A]\r\nx=2\r\n") + "\x01"},
  };
  for (const auto& c : cases) {
    // Edit writes nothing for an empty Before, so the file is removed here to keep a previous
    // case's file from remaining.
    std::filesystem::remove(PathOf("w.ini"));
    EXPECT_EQ(Edit(c.Before, c.Section, c.Key, "2"), c.After) << c.Why;
    // Reading back with the case's own spelling shows the reader finds the new line; for example,
    // "a"/"KEY" finds Key=2 under [A].
    EXPECT_EQ(Read(c.After, c.Section, c.Key), "2") << c.Why;
  }
}

// Several keys go through the same byte rules as one, in one pass and one replace: the result is
// what writing them one by one gives.
TEST_F(IniFileTest, SeveralKeysInOnePassAndOneReplace)
{
  // "a"/"X" names the same key as "A"/"x", so the later value 4 wins, as the expected x=4 shows.
  TIniChanges changes;
  changes.WriteInteger("A", "x", 1).WriteBool("A", "y", true).WriteString("B", "z", "3").WriteInteger("a", "X", 4);
  struct {
    const char* Why;
    std::string Before;
    std::string After;
  } const cases[] = {
    {"file from nothing", "", "[A]\r\nx=4\r\ny=1\r\n[B]\r\nz=3\r\n"},
    {"LF file", "[A]\nq=0\n", "[A]\nq=0\nx=4\ny=1\n[B]\nz=3\n"},
    {"UTF-16 file", Utf16("[B]\r\nz=0\r\n"), Utf16("[B]\r\nz=3\r\n[A]\r\nx=4\r\ny=1\r\n")},
    {"hand-written file", HandWritten, ""},
    {"hand-written file, CR", Replaced(HandWritten, "\r\n", "\r"), ""},
  };
  // Each case writes all changes through a counting replace function, then rebuilds the file with
  // one WriteString per change and requires the same bytes.
  for (const auto& c : cases) {
    const std::string path = PathOf("w.ini");
    std::filesystem::remove(path);
    if (!c.Before.empty())
      WriteFile(path, c.Before);
    int replaces = 0;
    // Counts the calls, so the batch must make exactly one replace.
    TIniFile(path, [&](const std::string& target, std::string_view bytes) {
      ++replaces;
      return ReplaceFileContents(target, bytes);
    }).Write(changes);
    EXPECT_EQ(replaces, 1) << c.Why;
    const std::string written = ReadFile(path);

    std::filesystem::remove(path);
    if (!c.Before.empty())
      WriteFile(path, c.Before);
    for (const auto& change : changes.Changes())
      TIniFile(path, ReplaceFileContents).WriteString(change.Section, change.Key, change.Value);
    EXPECT_EQ(written, ReadFile(path)) << c.Why;
    // An empty After means the hand-written files are checked only against the one-by-one result.
    if (!c.After.empty()) {
      EXPECT_EQ(written, c.After) << c.Why;
    }
  }
}

// Any size written by hand is handled; beyond it the write says so and changes nothing.
TEST_F(IniFileTest, LargeFilesUpTo64MiB)
{
  const std::string path = PathOf("big.ini");
  std::string bytes = "[A]\r\nx=1\r\n";
  // Pads with a ';' comment line so the file is exactly LargestFile bytes: 10 header bytes,
  // LargestFile - 12 semicolons and a final CR LF.
  bytes += std::string(LargestFile - bytes.size() - 2, ';') + "\r\n";
  WriteFile(path, bytes);
  TIniFile file(path, ReplaceFileContents);
  EXPECT_EQ(file.ReadInteger("A", "x", 0), 1);
  file.WriteInteger("A", "x", 2);
  EXPECT_EQ(file.ReadInteger("A", "x", 0), 2);

  WriteFile(path, bytes + ";");
  // One byte over the limit, the same object now reads the default, so reads see the file as it is
  // on disk and a file that is too large reads as empty.
  EXPECT_EQ(file.ReadInteger("A", "x", 7), 7);
  try {
    file.WriteInteger("A", "x", 3);
    ADD_FAILURE() << "a file over the limit was written";
  } catch (const EIniFileException& e) {
    EXPECT_STREQ(e.what(), ("The file " + path + " is too large to be changed: it holds more than 64 MiB.").c_str());
  }
  // The unchanged size and first bytes show that the refused write left the file alone.
  EXPECT_EQ(std::filesystem::file_size(path), LargestFile + 1);
  std::string head(10, '\0');
  std::ifstream(path, std::ios::binary).read(head.data(), std::streamsize(head.size()));
  EXPECT_EQ(head, "[A]\r\nx=1\r\n");
}

TEST_F(IniFileTest, WrittenFormsOfNumbersAndBooleans)
{
  const std::string path = PathOf("f.ini");
  TIniFile file(path, ReplaceFileContents);
  file.WriteInteger("S", "a", -5);
  file.WriteInteger("S", "b", INT_MIN);
  file.WriteInteger("S", "c", 0);
  file.WriteBool("S", "d", true);
  file.WriteBool("S", "e", false);
  // Integers are written in decimal, INT_MIN included, and booleans as 1 and 0. A new file gets CR
  // LF line ends and its section first.
  EXPECT_EQ(ReadFile(path), "[S]\r\na=-5\r\nb=-2147483648\r\nc=0\r\nd=1\r\ne=0\r\n");
}

// None of these targets can be written: a FIFO, a folder, a path under a plain file, a path under
// a missing folder, and a relative path. The error for the relative path shows it joined to the
// current folder.
TEST_F(IniFileTest, RefusedWriteNamesTheFullPathAndChangesNothing)
{
  WriteFile(PathOf("plain"), "x");
  std::filesystem::create_directory(PathOf("dir.ini"));
  MakeFifo(PathOf("fifo.ini"));
  const std::string relative = "veltrana-no-such-folder/V.ini";
  const struct {
    std::string Path;
    std::string Shown;
  } cases[] = {
    {PathOf("fifo.ini"), PathOf("fifo.ini")},
    {PathOf("dir.ini"), PathOf("dir.ini")},
    {PathOf("plain/V.ini"), PathOf("plain/V.ini")},
    {PathOf("none/V.ini"), PathOf("none/V.ini")},
    {relative, (std::filesystem::current_path() / relative).string()},
  };
  for (const auto& c : cases) {
    TIniFile file(c.Path, ReplaceFileContents);
    const auto write = [&] {
      EXPECT_EQ(file.ReadInteger("Optins", "k", 7), 7);
      try {
        file.WriteInteger("Optins", "k", 1);
        ADD_FAILURE() << "no error for " << c.Path;
      } catch (const EIniFileException& e) {
        EXPECT_STREQ(e.what(), ("Unable to write to " + c.Shown).c_str());
      }
    };
    // The write runs under EndsWithoutBlocking with the FIFO's path, since opening a FIFO can
    // block.
    EXPECT_TRUE(EndsWithoutBlocking(write, PathOf("fifo.ini"))) << c.Path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("dir.ini")));
  EXPECT_EQ(ReadFile(PathOf("plain")), "x");
  EXPECT_TRUE(std::filesystem::is_fifo(PathOf("fifo.ini")));
  // Only the three entries made above remain, so no temporary or partial file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 3);
}

TEST_F(IniFileTest, EachWriteIsOneWholeReplaceAndAFailedOneKeepsTheFile)
{
  const std::string path = PathOf("r.ini");
  WriteFile(path, "[A]\r\nx=1\r\n");
  int calls = 0;
  TIniFile file(path, [&](const std::string& target, std::string_view bytes) {
    ++calls;
    EXPECT_EQ(target, path);
    // The whole new file is handed over in one call, not a patch.
    EXPECT_EQ(bytes, "[A]\r\nx=2\r\n");
    return ENOSPC;
  });
  EXPECT_THROW(file.WriteInteger("A", "x", 2), EIniFileException);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ReadFile(path), "[A]\r\nx=1\r\n");

  // A file that is there but cannot be read is not replaced by a file holding one key.
  std::filesystem::create_directory(PathOf("dir.ini"));
  // The comma expression counts the call and returns 0. Calls staying at 1 shows that no replace
  // was tried for the unreadable folder.
  TIniFile unreadable(PathOf("dir.ini"), [&](const std::string&, std::string_view) { return ++calls, 0; });
  EXPECT_THROW(unreadable.WriteBool("A", "x", true), EIniFileException);
  EXPECT_EQ(calls, 1);
}

} // namespace
