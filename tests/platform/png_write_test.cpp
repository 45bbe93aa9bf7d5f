/*
 * Tests WritePng and ReadPng in a fresh temporary folder. Both opaque and translucent Bitmaps
 * round-trip exactly, and equal input gives identical bytes. Opaque images get colour type RGB,
 * others RGBA. Malformed bitmaps, bad paths, and missing, junk, truncated or oversized files all
 * fail without changing the target bitmap.
 */
#include "platform/png_write.h"

#include <zlib.h>

#include "canvas_fixture.h"
#include "temp_folder.h"

namespace oxa::testing {
namespace {

using PngTest = TempFolderTest;

// Each pixel is derived from its coordinates. For example, with alpha, (2, 3) gives alpha 77, red
// 10, green 21 and blue 1. Without alpha every pixel's alpha is 0xFF.
Bitmap Gradient(int w, int h, bool with_alpha) {
  Bitmap bitmap = SolidBitmap(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Argb alpha = with_alpha ? static_cast<Argb>((x * 37 + y) & 0xFF) : 0xFF;
      bitmap.At(x, y) = alpha << 24 | static_cast<Argb>(x * 5) << 16 |
                        static_cast<Argb>(y * 7) << 8 | static_cast<Argb>(x ^ y);
    }
  }
  return bitmap;
}

TEST_F(PngTest, RoundTripKeepsEveryPixel) {
  for (bool with_alpha : {false, true}) {
    Bitmap original = Gradient(31, 17, with_alpha);
    std::string path = PathOf(with_alpha ? "rgba.png" : "rgb.png");
    ASSERT_TRUE(WritePng(path, original));
    Bitmap read;
    ASSERT_TRUE(ReadPng(path, read));
    EXPECT_EQ(read.width, 31);
    EXPECT_EQ(read.height, 17);
    EXPECT_EQ(read.pixels, original.pixels) << (with_alpha ? "rgba" : "rgb");
  }
}

TEST_F(PngTest, OpaqueFramesAreWrittenAsRgbAndBytesAreRepeatable) {
  Bitmap frame = Gradient(8, 8, false);
  ASSERT_TRUE(WritePng(PathOf("a.png"), frame));
  ASSERT_TRUE(WritePng(PathOf("b.png"), frame));
  std::string bytes = ReadAll(PathOf("a.png"));
  EXPECT_EQ(bytes, ReadAll(PathOf("b.png")));
  ASSERT_GT(bytes.size(), 26u);
  // After the 8-byte signature and the IHDR length, type, width, height and bit-depth fields, byte
  // 25 is the colour type.
  EXPECT_EQ(bytes[25], 2) << "colour type RGB";
  ASSERT_TRUE(WritePng(PathOf("c.png"), Gradient(8, 8, true)));
  EXPECT_EQ(ReadAll(PathOf("c.png"))[25], 6) << "colour type RGBA";
}

TEST_F(PngTest, BadInputFailsWithoutTouchingTheBitmap) {
  Bitmap malformed = SolidBitmap(4, 4, kWhite);
  // The bitmap now holds one pixel fewer than width times height.
  malformed.pixels.pop_back();
  EXPECT_FALSE(WritePng(PathOf("x.png"), malformed));
  EXPECT_FALSE(WritePng(PathOf("x.png"), Bitmap{}));
  EXPECT_FALSE(WritePng(PathOf("no/such/folder/x.png"), SolidBitmap(2, 2, kWhite)));

  Bitmap kept = SolidBitmap(1, 1, kRed);
  EXPECT_FALSE(ReadPng(PathOf("missing.png"), kept));
  WriteAll(PathOf("junk.png"), "not a png at all");
  EXPECT_FALSE(ReadPng(PathOf("junk.png"), kept));
  ASSERT_TRUE(WritePng(PathOf("whole.png"), Gradient(16, 16, true)));
  std::string bytes = ReadAll(PathOf("whole.png"));
  WriteAll(PathOf("cut.png"), bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(ReadPng(PathOf("cut.png"), kept));
  // All three failed reads left the red pixel in place.
  EXPECT_EQ(kept.pixels, std::vector<Argb>{kRed});
}

TEST_F(PngTest, HugeDeclaredSizeIsRefusedBeforeAllocating) {
  ASSERT_TRUE(WritePng(PathOf("small.png"), SolidBitmap(1, 1, kWhite)));
  std::string bytes = ReadAll(PathOf("small.png"));
  // Header chunk: length at 8, type at 12, width at 16, height at 20, CRC
  // at 29. Declare 100000 x 100000 (40 GB of pixels) with a valid CRC.
  for (int field : {16, 20}) {
    bytes[field] = 0x00;
    bytes[field + 1] = 0x01;
    bytes[field + 2] = static_cast<char>(0x86);
    bytes[field + 3] = static_cast<char>(0xA0);
  }
  // The CRC covers the 4-byte type plus the 13 data bytes, so a fresh checksum leaves only the
  // size check able to reject the file.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
  // The CRC is stored big-endian, most significant byte first.
  for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  WriteAll(PathOf("huge.png"), bytes);
  Bitmap read;
  EXPECT_FALSE(ReadPng(PathOf("huge.png"), read));
  EXPECT_TRUE(read.pixels.empty());
}

}  // namespace
}  // namespace oxa::testing
