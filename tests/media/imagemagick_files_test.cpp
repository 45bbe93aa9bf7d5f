// Pictures written by another program (ImageMagick, see
// data/imagemagick/make.sh) decoded by ours and compared with the pixels
// that program reads back from the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/image_decode.h"
#include "platform/game_path.h"

namespace oxa {
namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 5;

std::string DataPath(const std::string& name) {
  return std::string(OXA_SOURCE_DIR) + "/tests/media/data/imagemagick/" + name;
}

struct FileCase {
  const char* picture;
  // Largest difference allowed per channel.
  int tolerance = 0;
  // Bits the file stores per channel (R, G, B, A) when fewer than 8.
  std::array<int, 4> bits = {8, 8, 8, 8};
};

// Lossless formats must match exactly. ImageMagick decodes JPEG with its own
// libjpeg-turbo build, whose inverse DCT and chroma upsampling may round a
// unit differently from ours (SIMD paths, library version).
//
// Channels narrower than 8 bits are compared at the file's precision:
// ImageMagick widens them by bit replication (5 and 6 bits), or by a plain
// shift (4 bits: 15 becomes 240; 1 bit: 1 becomes 128), where we use the
// exact v * 255 / (2^n - 1), as the archive's pixel formats do. Its top n
// bits still hold the stored value.
const FileCase kCases[] = {
    {"bmp1.bmp", 0},
    {"bmp4.bmp", 0},
    {"bmp8.bmp", 0},
    {"bmp8_core_header.bmp", 0},
    {"bmp8_rle.bmp", 0},
    {"bmp16_555.bmp", 0, {5, 5, 5, 8}},
    {"bmp16_565.bmp", 0, {5, 6, 5, 8}},
    {"bmp16_argb4444.bmp", 0, {4, 4, 4, 4}},
    {"bmp16_argb1555.bmp", 0, {5, 5, 5, 1}},
    {"bmp24.bmp", 0},
    {"bmp24_core_header.bmp", 0},
    {"bmp24_v5_header.bmp", 0},
    {"bmp32.bmp", 0},
    {"bmp32_bitfields.bmp", 0},
    {"tga24_bottom_up.tga", 0},
    {"tga24_top_down.tga", 0},
    {"tga24_rle_bottom_up.tga", 0},
    {"tga24_with_id.tga", 0},
    {"tga32_bottom_up.tga", 0},
    {"tga32_rle_bottom_up.tga", 0},
    {"tga32_rle_top_down.tga", 0},
    {"tga24_mirrored_top_down.tga", 0},
    {"tga32_rle_mirrored_bottom_up.tga", 0},
    {"png_grey_alpha.png", 0},
    {"png_grey.png", 0},
    {"png_palette8.png", 0},
    {"png_palette2.png", 0},
    {"png_rgba16.png", 0},
    {"png_interlaced.png", 0},
    {"opaque_png_palette_trns.png", 0},
    {"progressive.jpg", 2},
    {"progressive_420.jpg", 2},
    {"baseline.jpg", 2},
    {"baseline_grey.jpg", 2},
};

// ImageMagick's 8-bit value of a channel stored with `bits` bits, widened
// the way we widen it.
int Widened(int value, int bits) {
  if (bits >= 8) return value;
  const int max = (1 << bits) - 1;
  return ((value >> (8 - bits)) * 255 + max / 2) / max;
}

class ImageMagickFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ImageMagickFile, DecodesToThePixelsImageMagickReads) {
  const FileCase c = GetParam();
  const std::string picture = c.picture;
  const std::string expected_name = picture.substr(0, picture.rfind('.')) + ".rgba";
  std::vector<std::uint8_t> bytes, expected;
  ASSERT_TRUE(ReadWholeFile(DataPath(picture), bytes, 1 << 20));
  ASSERT_TRUE(ReadWholeFile(DataPath(expected_name), expected, 1 << 20));
  ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight * 4));

  DecodedImage image;
  ASSERT_TRUE(DecodeImage(FormatForName(picture), bytes.data(), bytes.size(), image));
  ASSERT_EQ(image.bitmap.width, kWidth);
  ASSERT_EQ(image.bitmap.height, kHeight);
  int worst = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Argb got = image.bitmap.At(x, y);
      const std::uint8_t* want = &expected[static_cast<size_t>(y * kWidth + x) * 4];
      const int channels[4] = {static_cast<int>((got >> 16) & 0xFF),
                               static_cast<int>((got >> 8) & 0xFF), static_cast<int>(got & 0xFF),
                               static_cast<int>(got >> 24)};
      for (int i = 0; i < 4; ++i) {
        const int diff = std::abs(channels[i] - Widened(want[i], c.bits[i]));
        worst = std::max(worst, diff);
        EXPECT_LE(diff, c.tolerance) << "pixel " << x << "," << y << " channel "
                                     << "RGBA"[i] << ": ours " << channels[i] << ", ImageMagick "
                                     << static_cast<int>(want[i]);
      }
    }
  }
  RecordProperty("worst_difference", worst);
}

INSTANTIATE_TEST_SUITE_P(Files, ImageMagickFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                           std::string name = info.param.picture;
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace oxa
