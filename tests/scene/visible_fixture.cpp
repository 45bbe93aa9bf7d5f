/*
 * Shared set-up and helpers for the visible-element tests. BlockFontRecord builds a font record of
 * 8 x 12 patterns from a 3 x 5 bit table. VisibleTest::SetUp gives each test its own temporary
 * game folder, a 320 x 240 recording canvas, and a root whose context points at the fixture's
 * canvas, images, fonts and hooks. DrawScreen and HitAt run the scene's layer passes.
 * ExpectMatchesReference compares a frame with a stored PNG within a tolerance.
 */
#include "visible_fixture.h"

#include <unistd.h>

#include <cstdlib>

#include "media/font_record.h"
#include "media/image_stream.h"

namespace oxa::testing {

namespace {

// Rows of 3 bits (4 = left column) for the characters that have a shape.
struct GlyphRows {
  char c;
  // Five rows of three bits each; every bit later covers a 2 x 2 block of pixels.
  std::uint8_t rows[5];
};
constexpr GlyphRows kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'.', {0, 0, 0, 0, 2}}, {'!', {2, 2, 2, 0, 2}}, {',', {0, 0, 0, 2, 4}}, {':', {0, 2, 0, 2, 0}},
    {'-', {0, 0, 7, 0, 0}},
};
// Each pattern cell is 8 x 12, and the glyph fills only its top-left 6 x 10.
constexpr int kPatternW = 8, kPatternH = 12;

std::filesystem::path ReferenceDir() {
  // The path is fixed at build time through OXA_SOURCE_DIR, so references are read from the source
  // tree, not the build tree.
  return std::filesystem::path(OXA_SOURCE_DIR) / "tests" / "scene" / "reference";
}

}  // namespace

// Every code from ' ' to 'Z' gets a pattern, in order. A code with no entry in kGlyphs keeps the
// blank fill and still gets a 6 x 10 size.
std::vector<std::uint8_t> BlockFontRecord() {
  std::vector<Bitmap> patterns;
  std::vector<GlyphSize> sizes;
  for (int c = ' '; c <= 'Z'; ++c) {
    Bitmap p = Solid(kPatternW, kPatternH, 0x00FFFFFF);
    for (const GlyphRows& g : kGlyphs) {
      if (g.c != c) continue;
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 6; ++x) {
          // Row y / 2 holds the bits, and column pair x / 2 picks bit 4, 2 or 1. For example, a
          // row value of 5 lights pixel columns 0-1 and 4-5.
          if (g.rows[y / 2] & (4 >> (x / 2))) p.At(x, y) = 0xFFFFFFFF;
        }
      }
    }
    patterns.push_back(p);
    sizes.push_back({6, 10});
  }
  // The record starts at ' ', so pattern i stands for ' ' + i. The 2 matches the spacing given in
  // the header comment.
  return BuildFontRecord(
      ' ', 2, sizes, EncodeImageStream(patterns, kPatternW, kPatternH, kPixelFormatA8R8G8B8, 128));
}

void VisibleTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id, suite name and test name keep folders of concurrent runs and of different
  // tests apart. remove_all then clears anything left from an earlier run.
  folder =
      std::filesystem::temp_directory_path() / ("oxa_visible_" + std::to_string(::getpid()) + "_" +
                                                info->test_suite_name() + "_" + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  canvas = std::make_unique<RecordingCanvas>(320, 240);
  // If the canvas fails, the ASSERT stops SetUp before any manager is given a canvas.
  ASSERT_TRUE(canvas->Ready());
  canvas->Clear(0xFF000000);
  images.SetCanvas(canvas.get());
  images.SetGameFolder(MakeGameFolder(folder.string()));
  fonts.SetCanvas(canvas.get());
  root = std::make_unique<TOxaDB>();
  GameContext& context = root->Context();
  context.hook_runner = &hooks;
  context.canvas = canvas.get();
  context.images = &images;
  context.fonts = &fonts;
  // The query checks root because it can be asked while root is null.
  images.SetLoadingModeQuery([this] { return root && root->globals.loading_mode; });
  screen = Add<TOxaScreen>(root.get(), "TOxaScreen");
  screen->id = "SCREEN";
  root->globals.current_screen = screen;
}

void VisibleTest::TearDown() {
  // The root and its elements go first, while the folder their images came from still exists.
  root.reset();
  std::filesystem::remove_all(folder);
}

void VisibleTest::WritePicture(const std::string& name, const Bitmap& bitmap) {
  ASSERT_TRUE(WritePng((folder / name).string(), bitmap));
}

TOxaImage* VisibleTest::AddImage(TOxaElement* parent, const std::string& name,
                                 const Bitmap& bitmap) {
  // The PNG is written first, so the file is in the game folder when imImage names it.
  WritePicture(name, bitmap);
  auto* image = Add<TOxaImage>(parent, "TOxaImage");
  image->SetProp("imImage", PropValue::Str(name));
  return image;
}

Font* VisibleTest::LoadBlockFont() {
  EXPECT_TRUE(fonts.LoadFont("BLOCK", BlockFontRecord()));
  return fonts.Find("block");
}

void VisibleTest::DrawScreen(TOxaElement* which) {
  TOxaElement* target = which ? which : screen;
  canvas->Clear(0xFF000000);
  // The frame is cleared to black first, so pixels from an earlier draw do not remain.
  ForEachDrawPass(*root, [&](std::int32_t layer) { target->Render(layer, kOpaque, 0, 0); });
}

TOxaElement* VisibleTest::HitAt(int x, int y, TOxaElement* which) {
  return HitTestLayers(*root, which ? *which : *screen, x, y);
}

void ExpectMatchesReference(const std::string& name, const Bitmap& frame) {
  const std::filesystem::path path = ReferenceDir() / (name + ".png");
  // With OXA_UPDATE_REFERENCES set, the frame becomes the reference and nothing is compared.
  if (std::getenv("OXA_UPDATE_REFERENCES") != nullptr) {
    std::filesystem::create_directories(ReferenceDir());
    ASSERT_TRUE(WritePng(path.string(), frame));
    return;
  }
  Bitmap reference;
  ASSERT_TRUE(ReadPng(path.string(), reference)) << "missing reference " << path;
  ASSERT_EQ(reference.width, frame.width);
  ASSERT_EQ(reference.height, frame.height);
  size_t differing = 0;
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    // Shifts 0, 8 and 16 cover the three colour channels; alpha is not compared. The break counts
    // a pixel once, however many channels differ.
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((frame.pixels[i] >> shift) & 0xFF);
      const int b = static_cast<int>((reference.pixels[i] >> shift) & 0xFF);
      if (std::abs(a - b) > 24) {
        ++differing;
        break;
      }
    }
  }
  // 0.5%: a 320 x 240 frame allows 384 differing pixels.
  const size_t allowed = frame.pixels.size() / 200;
  if (differing > allowed) {
    const std::string actual =
        (std::filesystem::path(OXA_BINARY_DIR) / ("actual_" + name + ".png")).string();
    WritePng(actual, frame);
    ADD_FAILURE() << name << ": " << differing << " pixels differ (allowed " << allowed
                  << "); frame saved as " << actual;
  }
}

}  // namespace oxa::testing
