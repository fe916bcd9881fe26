#include "IniFile.h"
#include "IniFileException.h"
#include "ScratchDir.h"
#include "AtomicFile.h"

#include <climits>
#include <optional>

namespace {

constexpr const char* Missing = "<missing>";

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
    if (!before.empty())
      WriteFile(path, before);
    TIniFile(path, ReplaceFileContents).WriteString(section, key, value);
    return ReadFile(path);
  }
};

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
  std::string lfOnly = HandWritten;
  for (std::size_t at; (at = lfOnly.find('\r')) != std::string::npos;)
    lfOnly.erase(at, 1);

  for (const auto& c : cases) {
    EXPECT_EQ(Read(HandWritten, c.Section, c.Key), c.Value) << c.Section << " " << c.Key;
    EXPECT_EQ(Read(lfOnly, c.Section, c.Key), c.Value) << "LF only: " << c.Section << " " << c.Key;
  }
}

TEST_F(IniFileTest, MissingOrUnreadableFileReadsAsEmpty)
{
  EXPECT_EQ(TIniFile(PathOf("none.ini"), ReplaceFileContents).ReadString("S", "k", Missing), Missing);
  EXPECT_EQ(TIniFile(PathOf("none/x.ini"), ReplaceFileContents).ReadInteger("S", "k", 7), 7);
  std::filesystem::create_directory(PathOf("dir.ini"));
  EXPECT_EQ(TIniFile(PathOf("dir.ini"), ReplaceFileContents).ReadBool("S", "k", true), true);
}

TEST_F(IniFileTest, WriteEditsInPlaceAndKeepsEveryOtherLine)
{
  struct {
    const char* Why;
    std::string Before;
    const char* Section;
    const char* Key;
    const char* Value;
    std::string After;
  } const cases[] = {
    {"file from nothing", "", "Optins", "k", "1", "[Optins]\r\nk=1\r\n"},
    {"in place, file's spelling kept", "; \xCA\xE0\xF0\xF2\xE0\r\n[A]\r\nx=1\r\n  Key = old \r\ny=2\r\n", "a", "KEY", "new",
     "; \xCA\xE0\xF0\xF2\xE0\r\n[A]\r\nx=1\r\nKey=new\r\ny=2\r\n"},
    {"after the section's last key", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n; note\r\n\r\n[B]\r\ny=2\r\n"},
    {"section without keys", "[A]\r\n\r\n[B]\r\n", "A", "z", "3", "[A]\r\nz=3\r\n\r\n[B]\r\n"},
    {"new section at the end", "[A]\r\nx=1", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"LF lines end in CR LF", "[A]\nx=1\n\n", "A", "x", "2", "[A]\r\nx=2\r\n\r\n"},
    {"first of repeats", "[A]\r\nx=1\r\nx=2\r\n[a]\r\nx=3\r\n", "a", "X", "9",
     "[A]\r\nx=9\r\nx=2\r\n[a]\r\nx=3\r\n"},
    {"comment is no key", "[A]\r\n;x=1\r\n#x=1\r\n", "A", "x", "2", "[A]\r\nx=2\r\n;x=1\r\n#x=1\r\n"},
    {"key outside sections", "x=1\r\n[A]\r\n", "A", "x", "2", "x=1\r\n[A]\r\nx=2\r\n"},
    {"UTF-8 mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2", "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(PathOf("w.ini"));
    EXPECT_EQ(Edit(c.Before, c.Section, c.Key, c.Value), c.After) << c.Why;
  }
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
  EXPECT_EQ(ReadFile(path), "[S]\r\na=-5\r\nb=-2147483648\r\nc=0\r\nd=1\r\ne=0\r\n");
}

TEST_F(IniFileTest, RefusedWriteNamesTheFullPathAndChangesNothing)
{
  WriteFile(PathOf("plain"), "x");
  std::filesystem::create_directory(PathOf("dir.ini"));
  const std::string relative = "veltrana-no-such-folder/V.ini";
  const struct {
    std::string Path;
    std::string Shown;
  } cases[] = {
    {PathOf("dir.ini"), PathOf("dir.ini")},
    {PathOf("plain/V.ini"), PathOf("plain/V.ini")},
    {PathOf("none/V.ini"), PathOf("none/V.ini")},
    {relative, (std::filesystem::current_path() / relative).string()},
  };
  for (const auto& c : cases) {
    TIniFile file(c.Path, ReplaceFileContents);
    try {
      file.WriteInteger("Optins", "k", 1);
      ADD_FAILURE() << "no error for " << c.Path;
    } catch (const EIniFileException& e) {
      EXPECT_STREQ(e.what(), ("Unable to write to " + c.Shown).c_str());
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("dir.ini")));
  EXPECT_EQ(ReadFile(PathOf("plain")), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 2);
}

TEST_F(IniFileTest, EachWriteIsOneWholeReplaceAndAFailedOneKeepsTheFile)
{
  const std::string path = PathOf("r.ini");
  WriteFile(path, "[A]\r\nx=1\r\n");
  int calls = 0;
  TIniFile file(path, [&](const std::string& target, std::string_view bytes) {
    ++calls;
    EXPECT_EQ(target, path);
    EXPECT_EQ(bytes, "[A]\r\nx=2\r\n");
    return ENOSPC;
  });
  EXPECT_THROW(file.WriteInteger("A", "x", 2), EIniFileException);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ReadFile(path), "[A]\r\nx=1\r\n");

  // A file that is there but cannot be read is not replaced by a file holding one key.
  std::filesystem::create_directory(PathOf("dir.ini"));
  TIniFile unreadable(PathOf("dir.ini"), [&](const std::string&, std::string_view) { return ++calls, 0; });
  EXPECT_THROW(unreadable.WriteBool("A", "x", true), EIniFileException);
  EXPECT_EQ(calls, 1);
}

} // namespace
