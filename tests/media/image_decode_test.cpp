/*
 * Tests the BMP, TGA, PNG and JPEG decoders, and the choice of decoder by file extension. Each
 * test builds a file from a known bitmap or index list with the test_files helpers, decodes it and
 * compares the pixels, the index plane or the text Why() gives for a refusal. Damage tests copy a
 * good file and overwrite bytes at fixed header offsets of the standard layouts. Parameterised
 * suites cover BMP palette depths with both row orders, and TGA plain and run-length types with
 * the descriptor's origin and alpha bits.
 */
#include "media/image_decode.h"

#include <gtest/gtest.h>
#include <png.h>

#include "test_files.h"

namespace oxa {
namespace {

using testing::MakeBmp;
using testing::MakeIndexedBmp;
using testing::MakeJpeg;
using testing::MakePng;
using testing::MakeTga;
using testing::PatternBitmap;

// Expected value for formats that carry no alpha: their pixels decode with alpha forced full.
Argb Opaque(Argb p) {
  return p | 0xFF000000u;
}

// Palette depth (1, 4 or 8) and whether the rows are stored top row first.
struct IndexedCase {
  int bits;
  bool top_down;
};

class IndexedBmp : public ::testing::TestWithParam<IndexedCase> {};

// Odd widths exercise the row padding; indices show up both as the grey
// palette colour and, unchanged, in the index plane masks use as alpha.
TEST_P(IndexedBmp, DecodesIndicesAndPaletteInBothRowOrders) {
  const auto [bits, top_down] = GetParam();
  // A width of 13 is not a multiple of 8 or 2, so every depth needs row padding.
  const int w = 13, h = 5;
  std::vector<std::uint8_t> indices;
  // Index i*5 modulo 2^bits: at 1 bit this alternates 0 and 1; at 4 bits pixel 4 gives 20 % 16 =
  // 4.
  for (int i = 0; i < w * h; ++i)
    indices.push_back(static_cast<std::uint8_t>((i * 5) % (1 << bits)));
  auto file = MakeIndexedBmp(w, h, bits, indices, top_down);
  DecodedImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), image));
  ASSERT_EQ(image.bitmap.width, w);
  ASSERT_EQ(image.bitmap.height, h);
  EXPECT_EQ(image.indices, indices);
  for (int i = 0; i < w * h; ++i) {
    // The expected colour takes palette entry k to be grey k in every channel.
    Argb grey = indices[i];
    EXPECT_EQ(image.bitmap.pixels[i], 0xFF000000u | grey << 16 | grey << 8 | grey) << i;
  }
}

// Every depth with both row orders: six runs.
INSTANTIATE_TEST_SUITE_P(AllDepths, IndexedBmp,
                         ::testing::Values(IndexedCase{1, false}, IndexedCase{1, true},
                                           IndexedCase{4, false}, IndexedCase{4, true},
                                           IndexedCase{8, false}, IndexedCase{8, true}));

// At 24 bits a 7-pixel row is 21 bytes and needs padding to 24; at 32 bits the stored alpha must
// come back unchanged.
TEST(TrueColourBmp, DecodesBothDepthsAndRowOrders) {
  Bitmap source = PatternBitmap(7, 4, true);
  for (int bits : {24, 32}) {
    for (bool top_down : {false, true}) {
      auto file = MakeBmp(source, bits, top_down);
      DecodedImage image;
      ASSERT_TRUE(DecodeBmp(file.data(), file.size(), image)) << bits;
      EXPECT_TRUE(image.indices.empty());
      for (size_t i = 0; i < source.pixels.size(); ++i) {
        Argb want = bits == 24 ? Opaque(source.pixels[i]) : source.pixels[i];
        ASSERT_EQ(image.bitmap.pixels[i], want) << bits << " " << top_down << " " << i;
      }
    }
  }
}

// A 32-bit file whose alpha bytes are all zero decodes as opaque, not as fully transparent.
TEST(TrueColourBmp, ThirtyTwoBitsWithoutAnyAlphaAreOpaque) {
  Bitmap source = PatternBitmap(4, 4, false);
  for (Argb& p : source.pixels) p &= 0x00FFFFFFu;
  auto file = MakeBmp(source, 32, false);
  DecodedImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), image));
  for (size_t i = 0; i < source.pixels.size(); ++i)
    EXPECT_EQ(image.bitmap.pixels[i], Opaque(source.pixels[i]));
}

TEST(BmpDamage, RefusesTruncatedLyingAndUnsupportedFiles) {
  // Byte offsets used below follow the standard BMP headers: 10 pixel offset, 18 width, 22 height,
  // 28 bits a pixel, 30 compression, 46 colours used.
  auto good = MakeBmp(PatternBitmap(8, 8, false), 24, false);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* why;  // what the refusal says
  };
  std::vector<Case> cases;
  cases.push_back(
      {"truncated pixels", {good.begin(), good.end() - 5}, "BMP: the pixels are cut off"});
  // Thirty bytes end inside the info header, before the depth and compression fields.
  cases.push_back({"header only",
                   {good.begin(), good.begin() + 30},
                   "BMP: the header is damaged or cut short"});
  auto huge = good;
  huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x7F;  // width 2^31-1
  cases.push_back(
      {"huge width", huge, "BMP: 2147483647 x 8 pixels is not a size this player shows"});
  auto offset = good;
  // Moves the pixel offset far past the file's end; it is refused with the same text as cut-off
  // pixels.
  offset[10] = 0xF0, offset[11] = 0xFF, offset[12] = 0xFF;  // pixels beyond the end
  cases.push_back({"pixel offset past end", offset, "BMP: the pixels are cut off"});
  auto rle = good;
  // Compression 1 with 24 bits a pixel is a combination the decoder refuses.
  rle[30] = 1;  // run-length compression is not supported
  cases.push_back({"compressed", rle, "BMP: 24 bits a pixel with compression 1 are not read"});
  auto depth = good;
  depth[28] = 7;
  cases.push_back({"odd depth", depth, "BMP: 7 bits a pixel with compression 0 are not read"});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"not a bmp", magic, "not a BMP file"});
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_EQ(DecodeBmp(c.bytes.data(), c.bytes.size(), image).Why(), c.why) << c.what;
  }
}

TEST(BmpDamage, PaletteIndexBeyondPaletteIsBlackNotACrash) {
  // Indices 3 and 200 in a 2 x 1 picture; with only four colours in use, 200 lies outside the
  // palette.
  auto file = MakeIndexedBmp(2, 1, 8, {3, 200}, false);
  file[46] = 4;  // colours used: 4 (the other entries stay in the file, unused)
  file[47] = 0;
  DecodedImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), image));
  EXPECT_EQ(image.bitmap.pixels[0], 0xFF030303u);
  EXPECT_EQ(image.bitmap.pixels[1], 0xFF000000u);
}

// A palette BMP whose pixels are replaced by run-length data.
std::vector<std::uint8_t> RunLengthBmp(int width, int height, int bits,
                                       const std::vector<std::uint8_t>& data) {
  auto file =
      MakeIndexedBmp(width, height, bits,
                     std::vector<std::uint8_t>(static_cast<size_t>(width) * height, 0), false);
  // The headers of a small file end well below 64K, so the two low bytes of the pixel offset hold
  // it.
  const std::uint32_t offset = file[10] | file[11] << 8;
  file.resize(offset);
  file.insert(file.end(), data.begin(), data.end());
  // Compression 1 is 8-bit run-length and 2 is 4-bit run-length in the BMP format.
  file[30] = bits == 8 ? 1 : 2;
  return file;
}

// Rows run bottom-up; runs, literals (padded to even bytes), a delta and
// ends of line; skipped pixels keep index 0, pixels past the edge drop.
TEST(RunLengthBmp, ExpandsRunsLiteralsDeltasAndLineEnds) {
  struct Case {
    const char* what;
    int bits;
    std::vector<std::uint8_t> data;
    // Listed top row first, although the run-length data starts at the bottom row.
    std::vector<std::uint8_t> indices;  // 5 x 3, top row first
  };
  // Rle8 trace: the bottom row gets 7 7 7, then the literal 1 2 3 loses its 3 past the fifth
  // column. End of line moves to the middle row at x 0, and the delta moves to x 1 on the top row.
  // That row then gets 9 9, and the middle row stays 0. Rle4: five alternating nibbles 1 2, then
  // nibbles 3 4 5 in two bytes, then nine 6s, of which five fit.
  const Case cases[] = {
      {"rle8",
       8,
       {3, 7, 0, 3, 1, 2, 3, 0, 0, 0,  // bottom: run of three 7, literal 1 2 3 (padded)
        0, 2, 1, 1,                    // delta: one right, one up (to the top row)
        2, 9, 0, 1},                   // top: 0 then two 9; end of picture
       {0, 9, 9, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 7, 7, 7, 1, 2}},
      {"rle4",
       4,
       {5, 0x12, 0, 0,           // bottom: 1 2 1 2 1
        0, 3, 0x34, 0x50, 0, 0,  // middle: literal 3 4 5 (two bytes, even)
        9, 0x66, 0, 0},          // top: nine 6, cut at the edge; no end mark
       {6, 6, 6, 6, 6, /**/ 3, 4, 5, 0, 0, /**/ 1, 2, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    auto file = RunLengthBmp(5, 3, c.bits, c.data);
    DecodedImage image;
    ASSERT_TRUE(DecodeBmp(file.data(), file.size(), image)) << c.what;
    EXPECT_EQ(image.indices, c.indices) << c.what;
    // Also checks the colour of the first decoded pixel, which must be grey of its index.
    EXPECT_EQ(image.bitmap.pixels[0], 0xFF000000u | c.indices[0] * 0x010101u) << c.what;
  }
}

TEST(RunLengthBmp, RefusesDataThatStopsShortOrClaimsTooMuch) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  // In order: only the bottom row is filled before the data ends; a literal of five bytes has two;
  // a delta has one of its two bytes; a 4000 x 4000 picture comes from just an end-of-picture
  // mark.
  const Case cases[] = {
      {"ends before the top row", RunLengthBmp(5, 3, 8, {5, 1, 0, 0})},
      {"literal past the data", RunLengthBmp(5, 3, 8, {0, 5, 1, 2})},
      {"delta past the data", RunLengthBmp(5, 3, 8, {0, 2, 1})},
      {"huge picture from a few bytes", RunLengthBmp(4000, 4000, 8, {0, 1})},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_FALSE(DecodeBmp(c.file.data(), c.file.size(), image)) << c.what;
  }
  auto top_down = RunLengthBmp(5, 3, 8, {0, 1});
  // Height -3 marks a top-down file; run-length data in that order is refused.
  top_down[22] = 0xFD, top_down[23] = 0xFF, top_down[24] = 0xFF, top_down[25] = 0xFF;  // -3
  DecodedImage image;
  EXPECT_FALSE(DecodeBmp(top_down.data(), top_down.size(), image)) << "top-down";
}

// Image type (2 plain, 10 run-length true colour), bits a pixel, and the descriptor byte, whose
// bits 4 and 5 flip the column and row order and whose low nibble counts alpha bits.
struct TgaCase {
  int type;
  int bits;
  std::uint8_t descriptor;
};

class Tga : public ::testing::TestWithParam<TgaCase> {};

TEST_P(Tga, DecodesWhateverTheStoredOrder) {
  const auto [type, bits, descriptor] = GetParam();
  Bitmap source = PatternBitmap(9, 6, bits == 32);
  // A flat area so that run-length files contain real runs.
  for (int x = 0; x < 9; ++x) source.At(x, 2) = 0xFF112233u;
  auto file = MakeTga(source, type, bits, descriptor);
  DecodedImage image;
  ASSERT_TRUE(DecodeTga(file.data(), file.size(), image));
  ASSERT_EQ(image.bitmap.width, 9);
  for (size_t i = 0; i < source.pixels.size(); ++i) {
    Argb want = bits == 24 ? Opaque(source.pixels[i]) : source.pixels[i];
    ASSERT_EQ(image.bitmap.pixels[i], want) << i;
  }
}

// The descriptors cover bottom-up, top-down, right-to-left and both, with and without 8 alpha
// bits.
INSTANTIATE_TEST_SUITE_P(TypesAndOrders, Tga,
                         ::testing::Values(TgaCase{2, 24, 0x00}, TgaCase{2, 32, 0x28},
                                           TgaCase{2, 24, 0x10}, TgaCase{2, 32, 0x30},
                                           TgaCase{10, 24, 0x20}, TgaCase{10, 32, 0x08},
                                           TgaCase{10, 32, 0x38}));

TEST(TgaDamage, RefusesOutsideTheSubsetAndShortData) {
  Bitmap source = PatternBitmap(4, 4, false);
  // Byte offsets below follow the TGA header: 1 colour-map type, 2 image type, 16 bits a pixel.
  auto raw = MakeTga(source, 2, 24, 0x20);
  auto rle = MakeTga(source, 10, 24, 0x20);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* why;  // what the refusal says
  };
  const char* damaged = "TGA: the pixels are damaged or cut off";
  std::vector<Case> cases;
  // A cut plain file and a cut run-length file give different texts: only the first says just "cut
  // off".
  cases.push_back({"short raw", {raw.begin(), raw.end() - 1}, "TGA: the pixels are cut off"});
  cases.push_back({"short rle", {rle.begin(), rle.end() - 1}, damaged});
  auto mapped = raw;
  mapped[1] = 1;
  cases.push_back({"colour map", mapped,
                   "TGA: image type 2 with a colour map is not read (only true colour, plain or "
                   "run-length)"});
  auto grey = raw;
  grey[2] = 3;
  cases.push_back(
      {"grey type", grey, "TGA: image type 3 is not read (only true colour, plain or run-length)"});
  auto bits16 = raw;
  bits16[16] = 16;
  cases.push_back({"16 bits", bits16, "TGA: 16 bits a pixel are not read"});
  auto overrun = rle;
  overrun[21] = 0xFF;  // first packet: a run of 128 in a 16-pixel picture
  cases.push_back({"run past the picture", overrun, damaged});
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_EQ(DecodeTga(c.bytes.data(), c.bytes.size(), image).Why(), c.why) << c.what;
  }
}

TEST(Png, GreyWithAlphaKeepsAlphaAndRgbIsOpaque) {
  Bitmap source = PatternBitmap(6, 3, true);
  auto grey = MakePng(source, PNG_COLOR_TYPE_GRAY_ALPHA);
  DecodedImage image;
  ASSERT_TRUE(DecodePng(grey.data(), grey.size(), image));
  for (size_t i = 0; i < source.pixels.size(); ++i) {
    // The expected grey is the source's low (blue) byte copied to all three channels, with its
    // alpha kept.
    Argb g = source.pixels[i] & 0xFF;
    ASSERT_EQ(image.bitmap.pixels[i], (source.pixels[i] & 0xFF000000u) | g << 16 | g << 8 | g);
  }
  auto rgb = MakePng(source, PNG_COLOR_TYPE_RGB);
  ASSERT_TRUE(DecodePng(rgb.data(), rgb.size(), image));
  for (size_t i = 0; i < source.pixels.size(); ++i)
    ASSERT_EQ(image.bitmap.pixels[i], Opaque(source.pixels[i]));
  // libpng's own words say why.
  std::vector<std::uint8_t> cut(rgb.begin(), rgb.begin() + rgb.size() / 2);
  EXPECT_EQ(DecodePng(cut.data(), cut.size(), image).Why(), "PNG: truncated");
  auto crc = rgb;
  crc[30] ^= 0xFF;  // inside the header chunk: its checksum no longer matches
  // The text comes from libpng, so only the prefix is checked, and it must be more than the
  // generic damaged text.
  EXPECT_EQ(DecodePng(crc.data(), crc.size(), image).Why().substr(0, 5), "PNG: ");
  EXPECT_NE(DecodePng(crc.data(), crc.size(), image).Why(), "PNG: damaged");
  // Seven bytes are shorter than the eight-byte PNG signature.
  EXPECT_EQ(DecodePng(cut.data(), 7, image).Why(), "not a PNG file");
}

TEST(Jpeg, DecodesCloseToTheSourceAndRefusesGarbage) {
  Bitmap source;
  source.width = 16;
  source.height = 8;
  source.pixels.assign(16 * 8, 0xFF3080C0u);
  // JPEG is lossy, so channels are compared within 4 of the source; green is not checked.
  auto file = MakeJpeg(source, 95);
  DecodedImage image;
  ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), image));
  ASSERT_EQ(image.bitmap.width, 16);
  for (Argb p : image.bitmap.pixels) {
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x30, 4);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xC0, 4);
  }
  // libjpeg's own words say why.
  std::vector<std::uint8_t> garbage(100, 0x42);
  // Bytes of 0x42 contain no JPEG markers; only the prefix and a non-trivial length of the
  // library's text are checked.
  const std::string why = DecodeJpeg(garbage.data(), garbage.size(), image).Why();
  EXPECT_EQ(why.substr(0, 6), "JPEG: ");
  EXPECT_GT(why.size(), 10u) << why;
}

TEST(Format, ChosenByExtensionIgnoringCase) {
  EXPECT_EQ(FormatForName("A.TGA"), ImageFormat::kTga);
  EXPECT_EQ(FormatForName("a.Jpeg"), ImageFormat::kJpeg);
  EXPECT_EQ(FormatForName("x\\a.JPG"), ImageFormat::kJpeg);
  EXPECT_EQ(FormatForName("a.png"), ImageFormat::kPng);
  // Unknown extensions and names without one fall back to BMP.
  EXPECT_EQ(FormatForName("a.gif"), ImageFormat::kBmp);
  EXPECT_EQ(FormatForName("noext"), ImageFormat::kBmp);
}

}  // namespace
}  // namespace oxa
