/*
 * Tests for the text layer of the scene. SplitLines and WrapWords are checked directly against
 * NUL-separated strings. TOxaText is then checked through its property setters: how they rebuild
 * display_text, where glyph quads land on a recording canvas, and how colours, styles, language
 * texts and typed characters reach the element. TextTest gives each case a fresh screen and can
 * load the block font, whose glyphs advance 8 and stand 10 high at scale 1.
 */
#include "scene/text_layout.h"
#include "shell/shell_fixture.h"
#include "visible_fixture.h"

namespace oxa::testing {
namespace {

using namespace std::string_literals;

TEST(TextLines, BreaksAtCrLfAndBackslashN) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Line1\\nLine2", "Line1\0Line2\0"s}, {"A\r\nB", "A\0B\0"s},
      {"A\r\n\\nB", "A\0\0B\0"s},  // both breaks count
      {"A\\n\r\nB", "A\0\0B\0"s},           {"", "\0"s},
      {"A\rB\nC\\", "A\rB\nC\\\0"s},  // lone CR, LF or backslash are no breaks
  };
  // The output ends every line with a NUL, so empty input gives one NUL and two adjacent breaks
  // give an empty line.
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.in), c.out) << c.in;
}

TEST(TextLines, WrapsWordByWordToTheWidth) {
  // Every character 10 wide, a space included.
  auto width = [](const std::string& s) { return 10.0 * s.size(); };
  const struct {
    std::string in;
    double max;
    std::string out;
  } cases[] = {
      {"AB CD EF\0"s, 50, "AB CD\0EF"s},
      {"AB CD EF\0"s, 49, "AB\0CD\0EF"s},
      // An explicit break is only a word gap: a short line takes the next word.
      {"SHORT\0NEXT\0"s, 200, "SHORT NEXT"s},
      {"LONGWORD AB\0"s, 30, "LONGWORD\0AB"s},  // not split, alone on its line
      {"AB\0"s, 10, "AB"s},
  };
  // "AB CD" is exactly 50 and fits at 50 but not at 49, so there each word stands alone. A word
  // wider than the limit stays whole. Wrapped output drops the final NUL.
  for (const auto& c : cases) EXPECT_EQ(WrapWords(c.in, c.max, width), c.out) << c.in;
}

class TextTest : public VisibleTest {
 protected:
  // Without a font nothing is loaded or set, which the no-font cases rely on. "block" is the font
  // loaded as "BLOCK", so the name is matched in another case.
  TOxaText* MakeText(const std::string& value, bool with_font = true) {
    if (with_font) LoadBlockFont();
    auto* text = Add<TOxaText>(screen, "TOxaText");
    if (with_font) text->SetProp("Font", PropValue::Str("block"));
    text->SetProp("Text", PropValue::Str(value));
    return text;
  }
  // Top-left of every glyph drawn (one quad per glyph without styles).
  std::vector<PointF> GlyphCorners() const {
    std::vector<PointF> out;
    // Only the first corner of each quad is kept, so the order of corners follows the order of
    // draws.
    for (const auto& q : canvas->quads) out.push_back(q.corners[0]);
    return out;
  }
};

TEST_F(TextTest, DisplayTextFollowsEnEnterAutoEnterAndTheBoxWidth) {
  TOxaText* text = MakeText("AB CD\\nEF");
  // Without EnEnter the backslash-n pair stays in the text as two literal characters.
  EXPECT_EQ(text->display_text, "AB CD\\nEF") << "without EnEnter the text is one line";
  text->SetProp("EnEnter", PropValue::Int(1));
  EXPECT_EQ(text->display_text, "AB CD\0EF\0"s);
  text->SetProp("SizeX", PropValue::Int(40));  // "AB CD" is 40 wide, " EF" 24
  text->SetProp("AutoEnter", PropValue::Int(1));
  // With AutoEnter "AB CD" (40) fits exactly and " EF" would make 64, so EF wraps. The wrapped
  // form has no trailing NUL.
  EXPECT_EQ(text->display_text, "AB CD\0EF"s);
  text->SetProp("SizeY", PropValue::Int(5));
  text->SetProp("SizeX", PropValue::Int(100));
  EXPECT_EQ(text->display_text, "AB CD EF"s) << "SizeX re-wraps";
  // Writing the field directly skips the setter, so nothing is re-wrapped until a setter that
  // re-wraps runs.
  text->size_x = 10;
  text->SetProp("SizeY", PropValue::Int(7));
  EXPECT_EQ(text->display_text, "AB CD EF"s) << "SizeY does not";
  text->SetProp("Scale", PropValue::Float(0.5));
  // At scale 0.5 each character advances 4, so "AB" is 8 and "AB CD" is 20, which is more than the
  // stale width of 10. Every word goes to its own line.
  EXPECT_EQ(text->display_text, "AB\0CD\0EF"s) << "Scale re-measures";

  TOxaText* no_font = MakeText("A\\nB", false);
  no_font->SetProp("EnEnter", PropValue::Int(1));
  // Without a font EnEnter leaves the text as it was.
  EXPECT_EQ(no_font->display_text, "A\\nB");
}

TEST_F(TextTest, LinesAreAlignedInTheBoxWithInterval) {
  TOxaText* text = MakeText("AB\\nABC\\nA");
  text->SetProp("EnEnter", PropValue::Int(1));
  text->SetProp("Scale", PropValue::Float(2));  // lines 20 high, 16 per character
  text->SetProp("Interval", PropValue::Float(5));
  text->pos_vert = pvBottom;
  text->pos_hor = phRight;
  text->SetPos(10, 20);
  DrawScreen();
  auto corners = GlyphCorners();
  // 2 + 3 + 1 glyphs over three lines.
  ASSERT_EQ(corners.size(), 6u);
  // Block 3 x 20 + 2 x 5 = 70 high in a box 100 high: starts 30 down.
  const float want[][2] = {{10 + 100 - 32, 50}, {10 + 100 - 16, 50}, {10 + 100 - 48, 75},
                           {10 + 100 - 32, 75}, {10 + 100 - 16, 75}, {10 + 100 - 16, 100}};
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_FLOAT_EQ(corners[i].x, want[i][0]) << i;
    EXPECT_FLOAT_EQ(corners[i].y, want[i][1]) << i;
  }
  // Scale 2 is enough to switch filtering on; the next cases show that at scale 1 a fractional x
  // does it too.
  EXPECT_TRUE(canvas->quads[0].antialias) << "scaled text is filtered";

  const struct {
    int hor, vert;
    double rx;
    float x, y;
    bool filtered;
  } cases[] = {{phCenter, pvCenter, 0, 50 - 16, 50 - 5, false},
               {phLeft, pvTop, 0.5, 0.5f, 0, true}};
  text->SetProp("Scale", PropValue::Float(1));
  text->SetProp("Text", PropValue::Str("ABCD"));
  text->SetProp("Interval", PropValue::Float(0));
  text->SetPos(0, 0);
  for (const auto& c : cases) {
    text->pos_hor = c.hor;
    text->pos_vert = c.vert;
    text->rx = c.rx;
    // Forget clears the recorded quads so each case sees only its own draws.
    canvas->Forget();
    DrawScreen();
    ASSERT_FALSE(canvas->quads.empty());
    EXPECT_FLOAT_EQ(canvas->quads[0].corners[0].x, c.x);
    EXPECT_FLOAT_EQ(canvas->quads[0].corners[0].y, c.y);
    EXPECT_EQ(canvas->quads[0].antialias, c.filtered);
  }
}

TEST_F(TextTest, ColoursAndStylesReachTheFont) {
  TOxaText* text = MakeText("A");
  text->SetProp("hxColor1", PropValue::Int(0x112233));
  text->SetProp("hxColor2", PropValue::Int(0x445566));
  text->SetProp("hxTrans2", PropValue::Int(255));
  text->SetProp("hxShadColor", PropValue::Int(0xFF00FF00));
  text->SetProp("hxDrawFx", PropValue::Int(260));
  const struct {
    bool shadow, emboss;
    std::vector<Argb> colours;  // top colour of each quad drawn
  } cases[] = {
      {false, false, {0xFF112233}},
      {true, false, {0x8000FF00, 0xFF112233}},
      {false, true, {0xFF112233, 0xCC000000}},
  };
  for (const auto& c : cases) {
    text->shadow = c.shadow;
    text->emboss = c.emboss;
    canvas->Forget();
    DrawScreen();
    ASSERT_EQ(canvas->quads.size(), c.colours.size());
    for (size_t i = 0; i < c.colours.size(); ++i) {
      EXPECT_EQ(canvas->quads[i].colours[0], c.colours[i]) << c.shadow << c.emboss << i;
      EXPECT_EQ(canvas->quads[i].fx, 260u);
    }
  }
}

TEST_F(TextTest, WithoutFontNothingIsDrawnButChildrenAndTheBoxStay) {
  TOxaText* text = MakeText("HELLO", false);
  text->SetPos(20, 30);
  auto* inner = Add<TOxaText>(text, "TOxaText");
  LoadBlockFont();
  inner->SetProp("Font", PropValue::Str("BLOCK"));
  inner->SetProp("Text", PropValue::Str("A"));
  DrawScreen();
  ASSERT_EQ(canvas->quads.size(), 1u) << "only the child draws";
  // The child is drawn at x 20, the parent's position.
  EXPECT_FLOAT_EQ(canvas->quads[0].corners[0].x, 20);
  // The box, both ends included; children of a text never take the mouse.
  EXPECT_EQ(HitAt(20, 30), text);
  EXPECT_EQ(HitAt(120, 130), text);
  // The box is 100 wide from x 20: 120 still hits, 121 does not.
  EXPECT_EQ(HitAt(121, 130), nullptr);
  // Without a font the measured size is 0.
  EXPECT_EQ(text->TextSize(), 0);
}

TEST_F(TextTest, TextSizeMeasuresTheTextAtItsScale) {
  TOxaText* text = MakeText("AB C");
  text->SetProp("Scale", PropValue::Float(2));
  // "AB C" is four advances of 16 at scale 2, the space included.
  EXPECT_DOUBLE_EQ(text->TextSize(), 4 * 16);
  // Characters the font lacks advance 0.3 x pattern width x scale.
  text->SetProp("Text", PropValue::Str("a"));
  // 'a' is outside the font's ' ' to 'Z' range: 0.3 x 8 x 2 = 4.8.
  EXPECT_NEAR(text->TextSize(), 0.3 * 8 * 2, 1e-5);
}

TEST_F(TextTest, LanguageTextReplacesWrittenText) {
  TOxaText* text = MakeText("typed");
  text->SetProp("TextId", PropValue::Str("Menu.Start"));
  // No language file is open here, so the language text is empty.
  EXPECT_EQ(text->text, "");
  text->SetProp("Text", PropValue::Str("other"));
  // While TextId is set, writing Text does not change the shown text.
  EXPECT_EQ(text->text, "");
  text->SetProp("TextId", PropValue::Str(""));
  text->SetProp("Text", PropValue::Str("free"));
  EXPECT_EQ(text->text, "free");
}

// Typed characters reach the focused text through its Text setter.
class TypingTest : public PlayerFixture {};

TEST_F(TypingTest, FocusedTextTakesTypedCharacters) {
  Start(R"(
TOxaDB {
  InitScreen = 1
  TOxaScreen {
    Key = 1
    TOxaText {
      Key = 2
      Text = "AB"
      EnEnter = true
    }
  }
}
)");
  // Key 2 is the TOxaText in the script above, so the static_cast holds.
  auto* text = static_cast<TOxaText*>(form->Root()->FindByKey(2));
  // Focus is set directly rather than by a click.
  form->Root()->globals.focused_text = text;
  const struct {
    int character;
    std::string want;
  } steps[] = {{'C', "ABC"}, {8, "AB"}, {7, "AB"}, {233, "AB\xE9"}, {8, "AB"},
               {8, "A"},     {8, ""},   {8, ""},   {32, " "}};
  for (const auto& s : steps) {
    form->TypeCharacter(s.character);
    EXPECT_EQ(text->text, s.want) << s.character;
    EXPECT_EQ(text->display_text, s.want) << "rebuilt through the setter";
  }
}

}  // namespace
}  // namespace oxa::testing
