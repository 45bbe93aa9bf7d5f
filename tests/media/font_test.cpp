#include <gtest/gtest.h>

#include "media/archive.h"
#include "media/archive_writer.h"
#include "media/font_list.h"
#include "media/image_stream.h"
#include "media/text_codes.h"
#include "support/recording_canvas.h"
#include "test_files.h"

namespace oxa {
namespace {

TEST(PixelFormats, ChannelsScaleToEightBitsAndMissingOnesAreFull) {
  struct Case {
    std::uint8_t format;
    std::uint32_t stored;
    Argb want;
  };
  const Case cases[] = {
      {0, 0b10'011'111, 0xFFAA6DFFu},   // r2 g3 b3
      {1, 0xF800, 0xFFFF0000u},         // r5 g6 b5: red only
      {2, 0x12345678, 0xFF345678u},     // top byte ignored
      {3, 0x801F, 0xFF0000FFu},         // x1 r5 g5 b5
      {4, 0xF0F0, 0xFF00FF00u},         // x4 r4 g4 b4
      {5, 0x80FF0000, 0x80FF0000u},     // a8 r8 g8 b8
      {6, 0x7C00, 0x00FF0000u},         // a1 clear
      {7, 0x8F00, 0x88FF0000u},         // a4 r4 g4 b4
      {8, 0x40C0, 0x40FF0000u},         // a8 r2 g3 b3
      {9, 0b01'11'00'00, 0x55FF0000u},  // a2 r2 g2 b2
      {10, 0x7F, 0x7FFFFFFFu},          // alpha only: white
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePixel(c.format, c.stored), c.want) << int(c.format);
  EXPECT_EQ(PixelFormatBytes(11), 0);
}

// A 4-glyph font: first character 'A', glyph i is i+1 pixels wide and
// 2*(i+1) high, patterns 4 x 8, two textures of 2 cells each.
std::vector<std::uint8_t> FourGlyphFont(std::int32_t spacing) {
  std::vector<Bitmap> patterns;
  for (int i = 0; i < 4; ++i) {
    Bitmap p;
    p.width = 4;
    p.height = 8;
    p.pixels.assign(32, (static_cast<Argb>(0x40 * (i + 1) - 1) << 24) | 0xFFFFFF);
    patterns.push_back(p);
  }
  std::vector<GlyphSize> glyphs = {{1, 2}, {2, 4}, {3, 6}, {4, 8}};
  return BuildFontRecord('A', spacing, glyphs,
                         EncodeImageStream(patterns, 4, 8, kPixelFormatA8, 8));
}

TEST(ImageStream, PatternsComeOutOfCellsAcrossTextures) {
  auto record = FourGlyphFont(0);
  FontRecord font;
  ASSERT_TRUE(ParseFontRecord(record, font));
  EXPECT_EQ(font.first, 'A');
  ASSERT_EQ(font.sheet.pattern_count, 4);
  EXPECT_EQ(font.sheet.bitmap.width, 16);
  for (int i = 0; i < 4; ++i) {
    Argb alpha = font.sheet.bitmap.At(i * 4 + 3, 7) >> 24;
    EXPECT_EQ(alpha, 0x40u * (i + 1) - 1) << i;
  }
}

TEST(ImageStream, CentresPatternsInLargerCells) {
  // One 2x2 pattern in a 4x4 cell of a 4x4 texture, format 10.
  std::vector<std::uint8_t> stream = {10};
  for (std::int32_t v : {4, 4, 2, 2, 1, 4, 4, 1})
    for (int i = 0; i < 4; ++i) stream.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  std::vector<std::uint8_t> pixels(16, 0);
  pixels[1 * 4 + 1] = 0xFF;  // top-left of the centred pattern
  stream.insert(stream.end(), pixels.begin(), pixels.end());
  ByteReader reader(stream.data(), stream.size());
  PatternSheet sheet;
  ASSERT_TRUE(ReadImageStream(reader, sheet));
  EXPECT_EQ(sheet.bitmap.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(sheet.bitmap.At(1, 1), 0x00FFFFFFu);
}

TEST(FontRecordDamage, RefusesShortOrInconsistentRecords) {
  const auto good = FourGlyphFont(0);
  struct Case {
    const char* what;
    size_t at;
    std::uint32_t value;
  };
  const size_t stream = 16 + 8 * 4;
  const Case cases[] = {
      {"glyph count beyond the data", 12, 0x10000000},
      {"negative glyph count", 12, 0xFFFFFFFF},
      {"more glyphs than patterns", 12, 5},
      {"unknown pixel format", stream, 11},
      {"pattern larger than cell", stream + 9, 9},
      {"pattern count beyond the cells", stream + 17, 5},
      {"texture count beyond the data", stream + 29, 3},
      {"huge texture", stream + 21, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    if (c.at == stream) {
      bytes[c.at] = static_cast<std::uint8_t>(c.value);
    } else {
      for (int i = 0; i < 4; ++i) bytes[c.at + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
    }
    FontRecord font;
    EXPECT_FALSE(ParseFontRecord(bytes, font)) << c.what;
  }
  FontRecord font;
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  EXPECT_FALSE(ParseFontRecord(cut, font));
}

TEST(TextCodes, ColourCodesNeedTwoMoreCharacters) {
  struct Case {
    std::string text;
    std::string drawn;
    Argb top, bottom;
  };
  const Argb t = 0x11111111, b = 0x22222222;
  const Case cases[] = {
      {"#$FF00FF00ab", "ab", 0xFF00FF00, b},
      {"&$0000ffFFab", "ab", t, 0x0000FFFF},
      {"0x12345678ab", "ab", 0x12345678, 0x12345678},
      {"#$FF00FF00a", "#$FF00FF00a", t, b},  // one more character only: drawn as text
      {"#$FF00ZZ00ab", "ab", t, b},          // invalid number keeps the colours
      {"0xZZ345678ab", "ab", b, b},          // ...but the last form copies the bottom one
      {"x#$00000001yz", "xyz", 1, b},
      {"#$00000001&$00000002ab", "ab", 1, 2},
      {"plain", "plain", t, b},
  };
  for (const Case& c : cases) {
    Argb top = t, bottom = b;
    std::string drawn;
    WalkText(c.text, top, bottom, [&](std::uint8_t ch) { drawn += static_cast<char>(ch); });
    EXPECT_EQ(drawn, c.drawn) << c.text;
    EXPECT_EQ(top, c.top) << c.text;
    EXPECT_EQ(bottom, c.bottom) << c.text;
  }
}

class FontListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path =
        dir_.Write("fonts.asdb", BuildArchive({{"Title", kFontRecordKind, FourGlyphFont(1), 0},
                                               {"images\\a.bmp", 0, {1, 2, 3}, 0},
                                               {"Broken", kFontRecordKind, {1, 2, 3}, 0}}));
    archive_.SetFileName(path);
    ASSERT_TRUE(archive_.Open());
    fonts_.SetCanvas(&canvas_);
    ASSERT_EQ(fonts_.LoadFromArchive(archive_), 1);
    font_ = fonts_.Find("TITLE");
    ASSERT_NE(font_, nullptr);
  }
  testing::TempDir dir_;
  TASDb archive_;
  testing::RecordingCanvas canvas_;
  FontList fonts_;
  Font* font_ = nullptr;
};

TEST_F(FontListTest, MeasuresAdvancesAndHeights) {
  // Advance = glyph width + spacing 1; outside the font 0.3 x pattern width 4.
  EXPECT_FLOAT_EQ(font_->TextWidth("AB"), 2 + 3);
  EXPECT_FLOAT_EQ(font_->TextWidth("A?"), 2 + 1.2f);
  EXPECT_FLOAT_EQ(font_->TextHeight("AC"), 6);
  EXPECT_FLOAT_EQ(font_->TextWidth("0x12345678AB"), 5);
  font_->scale = 2;
  EXPECT_FLOAT_EQ(font_->TextWidth("D?"), (4 + 1) * 2 + 1.2f * 2);
  EXPECT_FLOAT_EQ(font_->TextHeight("D?"), 16);
  EXPECT_EQ(fonts_.Find("broken"), nullptr);
}

TEST_F(FontListTest, DrawsGradientGlyphsWithShadowAndEmboss) {
  const Argb top = 0xFFFF0000, bottom = 0xFF0000FF;
  font_->TextOut("A?B", 10, 20, top, bottom, kFxBlend);
  ASSERT_EQ(canvas_.quads.size(), 2u);
  const testing::QuadDraw& a = canvas_.quads[0];
  EXPECT_EQ(a.pattern, 0);
  EXPECT_FLOAT_EQ(a.corners[0].x, 10);
  EXPECT_FLOAT_EQ(a.corners[2].x, 14);  // pattern width, not glyph width
  EXPECT_FLOAT_EQ(a.corners[2].y, 28);
  EXPECT_EQ(a.colours[0], top);
  EXPECT_EQ(a.colours[3], bottom);
  EXPECT_EQ(a.fx, kFxBlend);
  EXPECT_FLOAT_EQ(canvas_.quads[1].corners[0].x, 10 + 2 + 1.2f);
  EXPECT_EQ(canvas_.quads[1].pattern, 1);

  canvas_.quads.clear();
  font_->style = Font::kStyleShadow | Font::kStyleEmboss;
  font_->shadow_colour = 0xFF00FF00;
  font_->scale = 2;
  font_->TextOut("A", 0, 0, top, bottom, kFxBlend);
  ASSERT_EQ(canvas_.quads.size(), 3u);
  EXPECT_EQ(canvas_.quads[0].colours[0], 0x8000FF00u);  // shadow at (2, 2) x scale
  EXPECT_FLOAT_EQ(canvas_.quads[0].corners[0].x, 4);
  EXPECT_FLOAT_EQ(canvas_.quads[1].corners[0].x, -1);  // glyph up and left
  EXPECT_EQ(canvas_.quads[1].colours[0], top);
  EXPECT_EQ(canvas_.quads[2].colours[0], 0xCC000000u);  // dark copy in place
  EXPECT_FLOAT_EQ(canvas_.quads[2].corners[1].x, 8);
}

// Start-up reads only the glyph tables: a font's picture is decoded and
// handed to the canvas when it is first drawn, once; measuring needs none.
TEST_F(FontListTest, PictureIsMadeOnFirstDraw) {
  EXPECT_TRUE(canvas_.images.empty());
  EXPECT_FLOAT_EQ(font_->TextWidth("AB"), 5);
  EXPECT_TRUE(canvas_.images.empty());
  font_->TextOut("AB", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, kFxBlend);
  font_->TextOut("C", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, kFxBlend);
  ASSERT_EQ(canvas_.images.size(), 1u);
  EXPECT_EQ(canvas_.images.begin()->second.pattern_w, 4);
  EXPECT_EQ(canvas_.quads.size(), 3u);
}

// Fonts from the archive are opened from the start of their packed record
// only; every cut of a record must be judged as the whole unpacked record is,
// for the same reason.
TEST(PackedFonts, OpenAsTheirUnpackedRecordsDo) {
  testing::RecordingCanvas canvas;
  const std::vector<std::uint8_t> whole = FourGlyphFont(0);
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    std::vector<std::uint8_t> record(whole.begin(), whole.begin() + cut);
    std::vector<std::uint8_t> glyph_count_too_big = whole;
    glyph_count_too_big[12] = static_cast<std::uint8_t>(cut);
    for (const auto& bytes : {record, glyph_count_too_big}) {
      FontList unpacked(&canvas), packed(&canvas);
      const std::string want = unpacked.LoadFont("F", bytes).Why();
      EXPECT_EQ(packed.LoadPackedFont("F", DeflateBytes(bytes), bytes.size()).Why(), want) << cut;
    }
  }
}

TEST(PackedFonts, ADamagedPictureIsFoundOnFirstDrawAndDrawsNothing) {
  testing::RecordingCanvas canvas;
  FontList fonts(&canvas);
  const std::vector<std::uint8_t> record = FourGlyphFont(0);
  std::vector<std::uint8_t> packed = DeflateBytes(record);
  packed.resize(packed.size() - 4);  // the check sum, read only at the stream's end
  ASSERT_TRUE(fonts.LoadPackedFont("F", packed, record.size()));
  Font* font = fonts.Find("F");
  EXPECT_FLOAT_EQ(font->TextWidth("AB"), 3);
  font->TextOut("AB", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, kFxBlend);
  EXPECT_TRUE(canvas.images.empty());
  EXPECT_TRUE(canvas.quads.empty());
}

// The author learns why a font stays blank: from a record refused when the
// archive opens, and from one whose picture proves damaged only when drawn.
TEST(FontNotes, RefusedFontsAreToldWithWhy) {
  std::vector<std::uint8_t> bytes =
      BuildArchive({{"Broken", kFontRecordKind, {1, 2, 3}, 0},
                    {"Late", kFontRecordKind, FourGlyphFont(0), 0}});
  const std::size_t table = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | bytes[11] << 24;
  bytes[table - 1] ^= 0xFF;  // Late's check sum, read only at the end of its stream
  testing::TempDir dir;
  TASDb archive;
  archive.SetFileName(dir.Write("fonts.asdb", bytes));
  ASSERT_TRUE(archive.Open());
  testing::RecordingCanvas canvas;
  FontList fonts(&canvas);
  testing::CapturedNotes notes;
  ASSERT_EQ(fonts.LoadFromArchive(archive, &notes.Notes()), 1);
  const std::string at_open = "oxaplay: refused font: Broken (font: the header is cut short)\n";
  EXPECT_EQ(notes.Said(), at_open);
  Font* late = fonts.Find("late");
  ASSERT_NE(late, nullptr);
  late->TextOut("AB", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, kFxBlend);
  late->TextOut("AB", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, kFxBlend);
  EXPECT_TRUE(canvas.quads.empty());
  EXPECT_EQ(notes.Said(),
            at_open + "oxaplay: refused font: Late (font: the record's packed data is damaged)\n");
}

TEST_F(FontListTest, APictureTheCanvasRefusesDrawsNothing) {
  canvas_.refuse_loads = true;
  font_->TextOut("AB", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, kFxBlend);
  EXPECT_TRUE(canvas_.images.empty());
  EXPECT_TRUE(canvas_.quads.empty());
  EXPECT_TRUE(font_->Loaded());  // still measures
  EXPECT_FLOAT_EQ(font_->TextWidth("AB"), 5);
}

TEST_F(FontListTest, RemovedFontsStayValidAndReturnOnReload) {
  Font* held = font_;
  fonts_.RemoveAll();
  EXPECT_EQ(fonts_.Find("title"), nullptr);
  EXPECT_TRUE(canvas_.images.empty());
  held->TextOut("AB", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, kFxBlend);  // draws nothing
  EXPECT_TRUE(canvas_.quads.empty());
  ASSERT_EQ(fonts_.LoadFromArchive(archive_), 1);
  EXPECT_EQ(fonts_.Find("Title"), held);
  EXPECT_TRUE(held->Loaded());
}

}  // namespace
}  // namespace oxa
