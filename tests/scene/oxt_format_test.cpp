/*
 * Tests the conversion between binary game files and their text form. DumpGameFile turns bytes
 * into text and BuildGameFile parses text back into bytes. RecordBuilder assembles binary records
 * by hand, so tests can hold values the element classes would never write. The tests check a
 * byte-exact round trip, hand-written text filled with defaults, build errors that name the line,
 * and rejection of input that is not a game file.
 */
#include "scene/oxt_format.h"

#include <gtest/gtest.h>

#include <cstring>

#include "record_builder.h"
#include "scene/db.h"
#include "scene/screen.h"

namespace oxa {
namespace {

using testing::RecordBuilder;

// Failures in either direction are reported through EXPECT, so the caller compares only the
// rebuilt bytes.
std::vector<std::uint8_t> RoundTrip(const std::vector<std::uint8_t>& bytes,
                                    std::string* text_out = nullptr) {
  std::string text, error;
  EXPECT_TRUE(DumpGameFile(bytes, text, error)) << error;
  std::vector<std::uint8_t> back;
  EXPECT_TRUE(BuildGameFile(text, back, error)) << error << "\n" << text;
  if (text_out) *text_out = text;
  return back;
}

// Copies the bits so the test can put an exact bit pattern into a double field and check it
// survives the text form.
double FromBits(std::uint64_t u) {
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

// Dump then build gives the same bytes, for everything a file can hold.
TEST(OxtFormat, DumpThenBuildIsExact) {
  RecordBuilder image("TOxaImage", 31);
  // The id holds a control byte, a non-ASCII byte, a quote and a backslash, all of which the text
  // must escape and restore exactly.
  image.Base(2, "I\x01\xe9\"\\", 0, 0, true).Str("pic.bmp").Int(1284).Int(1).Int(7).Dbl(0.1);
  // -0.0 must keep its sign through the text.
  image.Dbl(-0.0).Int(0xABCDEF).Int(255).Int(0).Str("");  // 10..14
  // The strings carry CRLF endings, a bare LF and a lone CRLF; the dump writes at least one of
  // them as a "<<END" block, checked below.
  image.Str("X := 1;\r\n  Y := \"t\";\r\n\r\n")
      .Str("single line")
      .Str("a\nb")
      .Str("\r\n");  // 15..18
  for (int i = 19; i < 24; ++i) image.Str("");
  image.Int(5).Int(0).Int(0).Int(0).Dbl(FromBits(0xfff6ffffff000000ull)).Dbl(3.885485e-318);
  image.Dbl(1e300);                            // 30
  // The three extra bytes after the values show up in the text as "@tail 010203".
  RecordBuilder odd_builder("TOxaShape", 30);  // one value more than a shape has
  odd_builder.Base(3, "x", 0, 0, true);
  // The chained ternary picks each value's type by index: strings for 9..18, doubles for 22 and
  // 23, ints otherwise.
  for (int i = 5; i < 29; ++i)
    (i >= 9 && i <= 18)    ? odd_builder.Str("")
    : (i == 22 || i == 23) ? odd_builder.Dbl(0)
                           : odd_builder.Int(0);
  const auto odd = odd_builder.Raw({1, 2, 3}).Bytes();
  const auto unknown = RecordBuilder("TOxaWidget", 1).Int(4).Bytes();
  // A negative child count is kept and shown as "@count -5".
  const auto negative = RecordBuilder("TOxaShape", -5).Bytes();
  const auto misplaced = RecordBuilder("TOxaAnKey", 0).Bytes();  // keys stand in animations
  RecordBuilder screen("TOxaScreen", 2);
  screen.Int(1).Str("S").Child(image.Bytes()).Child(odd).Child(unknown).Child(negative);
  screen.Child(misplaced);
  // Three bytes that do not form a whole entry must still come back byte for byte.
  screen.Raw({9, 0, 0});  // a cut-short entry at the end
  RecordBuilder root("TOxaDB", 27);
  root.Base(0, "G", 0, 0, false);
  for (int i = 5; i < 27; ++i)
    (i == 16 || i == 19 || i == 20 || i == 5 || i == 6) ? root.Int(i) : root.Str("");
  root.Child(screen.Bytes());
  std::string text;
  EXPECT_EQ(RoundTrip(root.Bytes(), &text), root.Bytes());
  EXPECT_NE(text.find("<<END"), std::string::npos);
  EXPECT_NE(text.find("@raw"), std::string::npos);
  EXPECT_NE(text.find("@tail 010203"), std::string::npos);
  EXPECT_NE(text.find("@count -5"), std::string::npos);
  EXPECT_NE(text.find("PosVert = 7"), std::string::npos);
  EXPECT_EQ(text.find("TOxaAnKey {"), std::string::npos) << "the player skips it: raw bytes";
}

TEST(OxtFormat, HandWrittenTextFillsDefaultsAndJoinsLinesWithCrLf) {
  const char* text =
      "# a comment\n"
      "TOxaDB {\n"
      "  InitScreen = 0x10\n"
      "  TOxaScreen {\n"
      "    Key = 16\n"
      "    exShow = <<EOS\n"
      "      IF A THEN\n"
      "        B := 1;\n"
      "      EOS\n"
      "    TOxaShape {\n"
      "      hxColor = 0x123456\n"
      "      Vis = false\n"
      "    }\n"
      "  }\n"
      "}\n";
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(BuildGameFile(text, bytes, error)) << error;
  TOxaDB root;
  root.LoadGameBytes(bytes);
  EXPECT_EQ(root.init_screen, 16);
  auto* screen = root.FindByKey(16);
  ASSERT_NE(screen, nullptr);
  // The heredoc drops the common indentation, joins its lines with CRLF and leaves no trailing
  // line break. The 0x10 above is read as hex 16.
  EXPECT_EQ(screen->HookSource(Hook::kShow), "IF A THEN\r\n  B := 1;");
  ASSERT_EQ(screen->Children().size(), 1u);
  PropValue v;
  screen->Children()[0]->GetProp("hxColor", v);
  EXPECT_EQ(v.i, 0x123456);
  screen->Children()[0]->GetProp("SizeX", v);
  EXPECT_EQ(v.i, 100);  // the table default
  EXPECT_FALSE(screen->Children()[0]->vis);
}

TEST(OxtFormat, BuildErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* line;
    const char* says = "";
  } cases[] = {
      {"TOxaDB {\n  TOxaWidget {\n  }\n}\n", "line 2"},
      {"TOxaDB {\n  Nope = 1\n}\n", "line 2"},
      {"TOxaDB {\n  Key = abc\n}\n", "line 2"},
      {"TOxaDB {\n  Key = 4294967296\n}\n", "line 2"},
      {"TOxaDB {\n  Id = \"open\n}\n", "line 2"},
      {"TOxaDB {\n  exInit = <<END\n  X := 1;\n}\n", "line 2"},
      {"TOxaDB {\n  Key = 1\n", "line 1", "TOxaDB block is never closed"},
      // The block whose "}" is missing, by the indentation of the others.
      {"TOxaDB {\n  TOxaScreen {\n    Key = 1\n    TOxaImage {\n  }\n}\n", "line 4",
       "TOxaImage block is never closed"},
      // A child its parent's class may not hold would vanish when played.
      {"TOxaDB {\n  TOxaScreen {\n    TOxaText {\n      TOxaImage {\n      }\n    }\n  }\n}\n",
       "line 4", "TOxaImage cannot stand inside TOxaText"},
      {"TOxaDB {\n  TOxaScreen {\n    TOxaScreen {\n    }\n  }\n}\n", "line 3", "inside TOxaScreen"},
      {"TOxaDB {\n  TOxaImage {\n  }\n}\n", "line 2", "may stand inside TOxaScreen"},
      {"TOxaScreen {\n}\n", "line 1"},
      {"TOxaDB {\n}\n}\n", "line 3"},
      {"TOxaDB {\n  @count 1\n  Key = 1\n  Id = \"x\"\n}\n", "line 5"},
      {"", "line 0", "empty text"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BuildGameFile(c.text, bytes, error)) << c.text;
    EXPECT_NE(error.find(std::string(c.line) + ":"), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
}

// Rejected inputs: empty bytes, a root that is not TOxaDB, and a TOxaDB that declares two values
// but holds one.
TEST(OxtFormat, DumpRefusesWhatIsNotAGameFile) {
  std::string text, error;
  EXPECT_FALSE(DumpGameFile({}, text, error));
  EXPECT_FALSE(DumpGameFile(RecordBuilder("TOxaScreen", 0).Bytes(), text, error));
  const auto cut = RecordBuilder("TOxaDB", 2).Int(1).Bytes();
  EXPECT_FALSE(DumpGameFile(cut, text, error));
}

}  // namespace
}  // namespace oxa
