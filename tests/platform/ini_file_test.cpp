/*
 * Tests IniFile against settings text written into a fresh temporary folder, or given directly
 * through SetText. On reading, section and key names match ignoring case, and ReadString trims and
 * unquotes values while ReadRaw does not. Numbers that do not parse fall back to the caller's
 * default. Writes rewrite the whole file with CRLF line ends. A rejected write leaves both the
 * file and the in-memory values unchanged.
 */
#include "platform/ini_file.h"

#include "temp_folder.h"

namespace oxa::testing {
namespace {

using IniFileTest = TempFolderTest;

// Mixes CRLF and LF line ends, and includes a comment line, spaces around a key and inside a
// section name, a padded quoted value, a non-number, an empty value, a value holding '=' and a
// line without '='.
constexpr const char* kSettings =
    "; player settings\r\n"
    "[Def]\r\n"
    "Snd = 80\r\n"
    "Muz=$20\r\n"
    "FS=0\r\n"
    "Name=  \"Quoted Value\"  \r\n"
    "Bad=12abc\r\n"
    "Empty=\r\n"
    "\r\n"
    "[ Other ]\n"
    "Snd=5\n"
    "Text=a=b\n"
    "no equals sign here\n";

TEST_F(IniFileTest, ReadsWithDefaultsIgnoringCase) {
  WriteAll(PathOf("game.ini"), kSettings);
  IniFile ini(PathOf("game.ini"));
  // "Snd = 80" still matches "snd", so the key and the value are both trimmed before use.
  EXPECT_EQ(ini.ReadInteger("DEF", "snd", 100), 80);
  // A leading '$' marks hexadecimal: $20 is 32.
  EXPECT_EQ(ini.ReadInteger("def", "MUZ", 50), 32);
  EXPECT_FALSE(ini.ReadBool("Def", "FS", true));
  EXPECT_EQ(ini.ReadString("Def", "Name", "x"), "Quoted Value");
  // "12abc" is not a whole number, so the default 7 comes back rather than 12.
  EXPECT_EQ(ini.ReadInteger("Def", "Bad", 7), 7);
  // A present but empty value is returned as "" by ReadString, yet ReadInteger on it falls back to
  // 9.
  EXPECT_EQ(ini.ReadString("Def", "Empty", "fallback"), "");
  EXPECT_EQ(ini.ReadInteger("Def", "Empty", 9), 9);
  // "[ Other ]" matches "other", so section names are trimmed too.
  EXPECT_EQ(ini.ReadInteger("other", "Snd", 0), 5);
  // Only the first '=' separates key from value.
  EXPECT_EQ(ini.ReadString("Other", "Text", ""), "a=b");
  // ReadRaw keeps the padding and quotes that ReadString strips.
  EXPECT_EQ(ini.ReadRaw("Def", "Name"), std::optional<std::string>("  \"Quoted Value\"  "));
  EXPECT_EQ(ini.ReadString("Def", "Missing", "dflt"), "dflt");
  EXPECT_TRUE(ini.ReadBool("Missing", "FS", true));
  EXPECT_TRUE(ini.SectionExists("OTHER"));
  EXPECT_FALSE(ini.SectionExists("Nowhere"));
}

TEST(IniNumbers, ParsesLikeTheSettingsReader) {
  struct Case {
    const char* text;
    int expected;
  };
  // -5 is the default, so every case expecting -5 is text that is rejected. "$FFFFFFFF" wraps to
  // -1, while decimal 2147483648 overflows and is refused, as is a hex value wider than 32 bits.
  const Case cases[] = {{"42", 42},         {"-17", -17},
                        {"+3", 3},          {"0x1F", 31},
                        {"$FFFFFFFF", -1},  {"2147483647", 2147483647},
                        {"2147483648", -5}, {"-2147483648", INT32_MIN},
                        {"", -5},           {"1.5", -5},
                        {"$", -5},          {"0x123456789", -5}};
  for (const Case& c : cases) {
    IniFile ini;
    ini.SetText(std::string("[S]\nK=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", -5), c.expected) << c.text;
  }
}

TEST_F(IniFileTest, WritesKeepOtherLinesAndUseCrLf) {
  WriteAll(PathOf("game.ini"), kSettings);
  IniFile ini(PathOf("game.ini"));
  ASSERT_TRUE(ini.WriteInteger("DEF", "snd", 55));         // existing key
  ASSERT_TRUE(ini.WriteBool("Def", "Cursor", true));       // new key in section
  ASSERT_TRUE(ini.WriteString("Extra", "Path", "C:\\x"));  // new section
  // The key keeps its own spelling "Snd " but its value follows '=' directly. Cursor lands after
  // the section's last line, before the blank line. The LF lines of Other now end in CRLF, and the
  // new section follows a blank line.
  std::string expected =
      "; player settings\r\n"
      "[Def]\r\n"
      "Snd =55\r\n"
      "Muz=$20\r\n"
      "FS=0\r\n"
      "Name=  \"Quoted Value\"  \r\n"
      "Bad=12abc\r\n"
      "Empty=\r\n"
      "Cursor=1\r\n"
      "\r\n"
      "[ Other ]\r\n"
      "Snd=5\r\n"
      "Text=a=b\r\n"
      "no equals sign here\r\n"
      "\r\n"
      "[Extra]\r\n"
      "Path=C:\\x\r\n";
  EXPECT_EQ(ReadAll(PathOf("game.ini")), expected);

  // A fresh reader checks that the rewritten file parses back to the written values.
  IniFile reread(PathOf("game.ini"));
  EXPECT_EQ(reread.ReadInteger("Def", "Snd", 0), 55);
  EXPECT_TRUE(reread.ReadBool("Def", "Cursor", false));
  EXPECT_EQ(reread.ReadString("extra", "path", ""), "C:\\x");
  EXPECT_EQ(reread.ReadInteger("Other", "Snd", 0), 5);
}

// A missing file counts as readable and empty. The first write creates it holding only the new
// section, and no .tmp file may remain in the folder.
TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedOnFirstWrite) {
  IniFile ini(PathOf("new.ini"));
  EXPECT_TRUE(ini.Readable());
  EXPECT_EQ(ini.ReadInteger("Def", "Snd", 100), 100);
  EXPECT_TRUE(ini.ReadBool("Def", "FS", true));
  ASSERT_TRUE(ini.WriteInteger("Def", "Muz", 50));
  EXPECT_EQ(ReadAll(PathOf("new.ini")), "[Def]\r\nMuz=50\r\n");
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(PathOf(""))))
    EXPECT_NE(e.path().extension(), ".tmp") << "no temporary left behind";
}

TEST_F(IniFileTest, RefusesWritesThatWouldBreakTheFile) {
  WriteAll(PathOf("game.ini"), "[Def]\r\nSnd=1\r\n");
  IniFile ini(PathOf("game.ini"));
  // A value with line breaks would inject new lines, so it is refused. The same goes for keys that
  // are empty or contain '=', and for section names holding ']' or a newline.
  EXPECT_FALSE(ini.WriteString("Def", "Snd", "1\r\n[Def]\r\nFS=0"));
  EXPECT_FALSE(ini.WriteString("Def", "A=B", "1"));
  EXPECT_FALSE(ini.WriteString("Def", "", "1"));
  EXPECT_FALSE(ini.WriteString("De]f", "K", "1"));
  EXPECT_FALSE(ini.WriteString("Def\n", "K", "1"));
  EXPECT_EQ(ReadAll(PathOf("game.ini")), "[Def]\r\nSnd=1\r\n");
  EXPECT_EQ(ini.ReadInteger("Def", "Snd", 0), 1);

  // With no path, or a path inside a missing folder, writes fail, and the failed value is not kept
  // in memory.
  IniFile nowhere;
  EXPECT_FALSE(nowhere.WriteString("Def", "K", "1"));
  IniFile bad_folder(PathOf("no/such/folder/game.ini"));
  EXPECT_FALSE(bad_folder.WriteString("Def", "K", "1"));
  EXPECT_EQ(bad_folder.ReadString("Def", "K", "kept"), "kept") << "memory unchanged on failure";
}

TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten) {
  // A directory at the file's path exists but cannot be read as a file, so it must not be replaced
  // by a write.
  std::filesystem::create_directories(PathOf("taken.ini"));  // exists, cannot be read
  IniFile ini(PathOf("taken.ini"));
  EXPECT_FALSE(ini.Readable());
  EXPECT_EQ(ini.ReadInteger("Def", "Snd", 100), 100);
  EXPECT_FALSE(ini.WriteInteger("Def", "Snd", 1));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken.ini")));
}

TEST_F(IniFileTest, FirstSectionAndFirstKeyWin) {
  IniFile ini;
  // Only the first K of the first [A] counts, and the later [a] is a separate, unseen section, so
  // L is never found.
  ini.SetText("[A]\nK=1\nK=2\n[a]\nK=3\nL=4\n");
  EXPECT_EQ(ini.ReadInteger("A", "K", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "L", 0), 0) << "a repeated section is not merged";
}

}  // namespace
}  // namespace oxa::testing
