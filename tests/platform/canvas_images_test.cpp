// The image list: names, ids, cutting pictures into patterns, CPU copies.
#include "canvas_fixture.h"
#include "platform/pattern_cutting.h"

namespace oxa::testing {
namespace {

// 4 x 2 picture, two 2 x 2 patterns; each pixel distinct.
Bitmap TwoPatterns() {
  // Pixel values 1..8 run row by row. Pattern 0 is columns 0–1 and pattern 1 is columns 2–3.
  return BitmapOf({{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004},
                   {0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008}});
}

TEST(PatternCutting, SpareColumnsAndRowsRepeatTheLastOnes) {
  std::vector<Bitmap> textures;
  // The texture is 4 x 3 for 2 x 2 patterns. Columns 2–3 repeat column 1, and row 2 repeats row 1.
  ASSERT_TRUE(CutPatterns(TwoPatterns(), 2, 2, 4, 3, textures));
  ASSERT_EQ(textures.size(), 2u);
  const Bitmap& second = textures[1];
  EXPECT_EQ(second.width, 4);
  EXPECT_EQ(second.height, 3);
  EXPECT_EQ(second.At(0, 0), 0xFF000003u);
  EXPECT_EQ(second.At(1, 1), 0xFF000008u);
  EXPECT_EQ(second.At(3, 0), 0xFF000004u);  // spare column
  EXPECT_EQ(second.At(0, 2), 0xFF000007u);  // spare row
  EXPECT_EQ(second.At(3, 2), 0xFF000008u);  // spare corner
}

TEST(PatternCutting, OrderIsLeftToRightThenTopToBottomDroppingPartialOnes) {
  // Each pixel holds y*10 + x. Two 2 x 2 patterns fit across and two down; the fifth row and
  // column are dropped.
  Bitmap bitmap = SolidBitmap(5, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) bitmap.At(x, y) = static_cast<Argb>(y * 10 + x);
  std::vector<Bitmap> textures;
  ASSERT_TRUE(CutPatterns(bitmap, 2, 2, 2, 2, textures));
  ASSERT_EQ(textures.size(), 4u);
  // Pattern 1 starts at x 2, pattern 2 at y 2, and pattern 3 at (2, 2), where its pixel (1, 1) is
  // 33.
  EXPECT_EQ(textures[1].At(0, 0), 2u);
  EXPECT_EQ(textures[2].At(0, 0), 20u);
  EXPECT_EQ(textures[3].At(1, 1), 33u);
}

TEST(PatternCutting, RefusesBadSizes) {
  struct Case {
    const char* what;
    Bitmap bitmap;
    int pw, ph, tw, th;
  };
  Bitmap short_pixels = SolidBitmap(4, 4, 0);
  short_pixels.pixels.pop_back();
  const Case cases[] = {
      {"pattern wider than picture", SolidBitmap(4, 4, 0), 5, 4, 8, 8},
      {"zero pattern", SolidBitmap(4, 4, 0), 0, 4, 8, 8},
      {"texture smaller than pattern", SolidBitmap(4, 4, 0), 4, 4, 3, 4},
      {"pixels missing", short_pixels, 4, 4, 4, 4},
      {"empty picture", Bitmap{}, 1, 1, 1, 1},
      {"texture side too large", SolidBitmap(4, 4, 0), 4, 4, kMaxTextureSide + 1, 4},
      {"total too large", SolidBitmap(64, 64, 0), 1, 1, 256, 256},
  };
  for (const Case& c : cases) {
    // The output is pre-filled with one entry, so a refusal can be seen to leave it as it was.
    std::vector<Bitmap> textures(1);
    EXPECT_FALSE(CutPatterns(c.bitmap, c.pw, c.ph, c.tw, c.th, textures)) << c.what;
    EXPECT_EQ(textures.size(), 1u) << c.what << ": output untouched";
  }
}

TEST_F(CanvasTest, LoadedImageReportsSizesAndKeepsPixels) {
  ImageId id = canvas->AddImage("tiles");
  // Two 2 x 2 patterns, each in a 4 x 4 texture.
  ASSERT_TRUE(canvas->LoadImage(id, TwoPatterns(), 2, 2, 4, 4));
  EXPECT_EQ(canvas->PatternWidth(id), 2);
  EXPECT_EQ(canvas->PatternHeight(id), 2);
  EXPECT_EQ(canvas->PatternCount(id), 2);
  EXPECT_EQ(canvas->TextureWidth(id), 4);
  EXPECT_EQ(canvas->TextureHeight(id), 4);
  EXPECT_EQ(canvas->TextureCount(id), 2);
  EXPECT_EQ(canvas->TexturePixel(id, 1, 1, 0), 0xFF000004u);
  // Texel (3, 3) lies in the spare corner and copies the pattern's last pixel (1, 1), which is 8.
  EXPECT_EQ(canvas->TexturePixel(id, 1, 3, 3), 0xFF000008u);  // border copy
  // The probes are texture 2 of only two, a negative texture, x equal to the width, and a negative
  // y; each reads 0.
  for (auto [texture, x, y] : {std::tuple{2, 0, 0}, {-1, 0, 0}, {0, 4, 0}, {0, 0, -1}}) {
    EXPECT_EQ(canvas->TexturePixel(id, texture, x, y), 0u);
  }
  // id + 1 names no image, and it reads 0 too.
  EXPECT_EQ(canvas->TexturePixel(id + 1, 0, 0, 0), 0u);
}

TEST_F(CanvasTest, FindIgnoresCaseAndRemovalKeepsOtherIds) {
  ImageId first = canvas->AddImage("Hero.PNG");
  ImageId second = canvas->AddImage("back.jpg");
  ASSERT_TRUE(canvas->LoadImage(second, SolidBitmap(2, 2, kRed), 2, 2, 2, 2));
  // Lookups ignore case in both the name and its extension.
  EXPECT_EQ(canvas->FindImage("hero.png"), first);
  EXPECT_EQ(canvas->FindImage("BACK.JPG"), second);
  EXPECT_EQ(canvas->FindImage("missing"), kNoImage);

  canvas->RemoveImage(first);
  EXPECT_EQ(canvas->FindImage("hero.png"), kNoImage);
  EXPECT_EQ(canvas->PatternCount(first), 0);
  EXPECT_EQ(canvas->PatternCount(second), 1);
  EXPECT_NE(canvas->AddImage("new"), first) << "ids of removed images are not reused";
  canvas->RemoveImage(first);  // twice, and unknown ids: harmless
  canvas->RemoveImage(999);
  // Drawing a removed id draws nothing.
  canvas->DrawPattern(first, 0, 0, 0, kWhite, kFxCopy);
  EXPECT_EQ(Pixel(0, 0), kBlack);
}

TEST_F(CanvasTest, FailedLoadKeepsThePreviousPicture) {
  ImageId id = AddPicture(SolidBitmap(2, 2, kRed));
  // A pattern 3 wide does not fit the 2-wide picture, so the load is refused and the red texture
  // stays.
  EXPECT_FALSE(canvas->LoadImage(id, SolidBitmap(2, 2, kBlue), 3, 2, 4, 4));
  EXPECT_FALSE(canvas->LoadImage(kNoImage, SolidBitmap(2, 2, kBlue), 2, 2, 2, 2));
  EXPECT_EQ(canvas->TexturePixel(id, 0, 0, 0), kRed);
  canvas->DrawPattern(id, 0, 0, 0, kWhite, kFxCopy);
  EXPECT_EQ(Pixel(1, 1), kRed);
}

TEST_F(CanvasTest, RebuiltTexturesDrawTheSame) {
  ImageId id = canvas->AddImage("tiles");
  ASSERT_TRUE(canvas->LoadImage(id, TwoPatterns(), 2, 2, 4, 4));
  // After the rebuild, drawing and the CPU copy still give the loaded pixels.
  canvas->RebuildTextures();
  canvas->DrawPattern(id, 10, 10, 1, kWhite, kFxCopy);
  EXPECT_EQ(Pixel(11, 11), 0xFF000008u);
  EXPECT_EQ(canvas->TexturePixel(id, 0, 0, 0), 0xFF000001u);
}

TEST_F(CanvasTest, PatternIsDrawnAtItsOwnSizeNotTheTextures) {
  ImageId id = canvas->AddImage("tiles");
  ASSERT_TRUE(canvas->LoadImage(id, TwoPatterns(), 2, 2, 4, 4));
  canvas->DrawPattern(id, 10, 10, 1, kWhite, kFxCopy);
  EXPECT_EQ(Pixel(10, 10), 0xFF000003u);
  EXPECT_EQ(Pixel(11, 11), 0xFF000008u);
  // The texture's spare columns and rows hold copied pixels, yet nothing is drawn past the 2 x 2
  // pattern.
  EXPECT_EQ(Pixel(12, 10), kBlack);
  EXPECT_EQ(Pixel(10, 12), kBlack);
  // Patterns out of range draw nothing.
  canvas->DrawPattern(id, 20, 20, 2, kWhite, kFxCopy);
  canvas->DrawPattern(id, 20, 20, -1, kWhite, kFxCopy);
  EXPECT_EQ(Pixel(20, 20), kBlack);
}

}  // namespace
}  // namespace oxa::testing
