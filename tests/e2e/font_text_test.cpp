// Text drawn by the real player in a font baked by our fontbake from
// DejaVu Sans and packed by asdbtool: gradient, shadow and colour codes,
// checked on the screenshot's pixels.
#include <string>

#include "scripted_game.h"

namespace oxa {
namespace {

using namespace oxa::testing;

const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFontPixels = 48;

// Two rows of three H, red at the top of each glyph cell fading to blue at
// the bottom. The upper row has a green shadow and switches to cyan after
// its first H with a colour code, which takes no room on the line.
const char* kTexts = R"(
    TOxaText {
      Key = 2
      Id = "CODED"
      Font = "sans"
      hxColor1 = 0xFF0000
      hxColor2 = 0x0000FF
      hxTrans2 = 255
      Shadow = true
      hxShadColor = 0x00FF00
      rX = 100.0
      rY = 100.0
      SizeX = 600
      SizeY = 100
      Text = "H0xFF00FFFFHH"
    }
    TOxaText {
      Key = 3
      Id = "PLAIN"
      Font = "sans"
      hxColor1 = 0xFF0000
      hxColor2 = 0x0000FF
      hxTrans2 = 255
      rX = 100.0
      rY = 300.0
      SizeX = 600
      SizeY = 100
      Text = "HHH"
    }
)";

int Red(Argb c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
int Green(Argb c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(Argb c) {
  return static_cast<int>(c & 0xFF);
}
// A glyph pixel (red, blue or cyan), not black background or green shadow.
bool Ink(Argb c) {
  return Red(c) + Blue(c) > 100;
}

// The columns of one row of text that hold ink.
std::vector<int> InkColumns(const Bitmap& shot, int y) {
  std::vector<int> columns;
  for (int x = 0; x < shot.width; ++x) {
    if (Ink(shot.At(x, y))) columns.push_back(x);
  }
  return columns;
}

// First and last row of ink in a column, searched from `from` down.
std::pair<int, int> InkRows(const Bitmap& shot, int x, int from, int to) {
  int first = -1, last = -1;
  for (int y = from; y < to; ++y) {
    if (!Ink(shot.At(x, y))) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

class FontText : public ScriptedGame {
 protected:
  // Bakes the font and packs it as the game's archive "fonts.asdb".
  void BakeFont() {
    std::filesystem::create_directories(dir_ / "stage");
    const std::string bin = OXA_BINARY_DIR;
    const std::string bake = bin + "/fontbake " + kDejaVuSans + " " + std::to_string(kFontPixels) +
                             " " + (dir_ / "stage/sans.font").string() + " --last 126";
    const std::string pack =
        bin + "/asdbtool pack " + (dir_ / "stage").string() + " " + (dir_ / "fonts.asdb").string();
    ASSERT_EQ(std::system((bake + " >/dev/null").c_str()), 0) << bake;
    ASSERT_EQ(std::system((pack + " >/dev/null").c_str()), 0) << pack;
  }
};

TEST_F(FontText, GradientShadowAndColourCodesOnScreen) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "DejaVu Sans not installed";
  BakeFont();
  const std::string shot_path = (dir_ / "text.png").string();
  ASSERT_EQ(Play(GameWith("  FileFonts = \"fonts.asdb\"\n", kTexts), "", kFirstShowTick + 5,
                 "--shot " + shot_path),
            0)
      << ReadFile(dir_ / "player.log");
  Bitmap shot;
  ASSERT_TRUE(ReadPng(shot_path, shot));

  // Row through the stems of the H (below the cross bar's gap the glyph
  // cell's top third holds only the stems).
  const int plain_row = 300 + kFontPixels / 3, coded_row = 100 + kFontPixels / 3;
  const std::vector<int> plain = InkColumns(shot, plain_row);
  const std::vector<int> coded = InkColumns(shot, coded_row);
  ASSERT_GE(plain.size(), 6u) << "no text drawn";
  // The codes are neither drawn nor advance the pen: both rows span the
  // same columns.
  EXPECT_EQ(coded.front(), plain.front());
  EXPECT_EQ(coded.back(), plain.back());
  EXPECT_LT(plain.back() - plain.front(), 3 * kFontPixels);

  // The left stem of the first H: a column of full ink one pixel in.
  const int stem = plain.front() + 1;
  const auto [top, bottom] = InkRows(shot, stem, 300, 400);
  ASSERT_GT(bottom - top, kFontPixels / 2);
  // The gradient runs over the glyph cell: red at the top, blue at the
  // bottom, red falling and blue rising on the way down.
  const Argb upper = shot.At(stem, top), lower = shot.At(stem, bottom);
  EXPECT_GT(Red(upper), 180);
  EXPECT_LT(Blue(upper), 75);
  EXPECT_LT(Red(lower), 75);
  EXPECT_GT(Blue(lower), 180);
  for (int y = top; y < bottom; ++y) {
    const Argb here = shot.At(stem, y), next = shot.At(stem, y + 1);
    EXPECT_GE(Red(here), Red(next)) << "row " << y;
    EXPECT_LE(Blue(here), Blue(next)) << "row " << y;
    EXPECT_NEAR(Red(here) + Blue(here), 255, 3) << "row " << y;
    EXPECT_EQ(Green(here), 0) << "row " << y;
  }

  // The upper row's first H has the same gradient ...
  const int coded_top = InkRows(shot, stem, 100, 200).first;
  ASSERT_EQ(coded_top, top - 200);
  EXPECT_EQ(shot.At(stem, coded_top), upper);
  // ... over a green shadow at half alpha, 2 pixels right and down: the
  // lowest pixel of a column inside the stem's shadow is green.
  const int shadow_column = stem + 2;
  int lowest = -1;
  for (int y = 100; y < 200; ++y) {
    if ((shot.At(shadow_column, y) & 0xFFFFFFu) != 0) lowest = y;
  }
  ASSERT_GT(lowest, coded_top);
  EXPECT_EQ(Red(shot.At(shadow_column, lowest)), 0);
  EXPECT_NEAR(Green(shot.At(shadow_column, lowest)), 128, 3);
  EXPECT_EQ(Blue(shot.At(shadow_column, lowest)), 0);

  // After the code, both colours are cyan: no gradient on the last stem.
  const int last_stem = coded.back() - 1;
  const auto [cyan_top, cyan_bottom] = InkRows(shot, last_stem, 100, 200);
  for (int y : {cyan_top, (cyan_top + cyan_bottom) / 2, cyan_bottom}) {
    EXPECT_EQ(shot.At(last_stem, y) & 0xFFFFFFu, 0x00FFFFu) << "row " << y;
  }
}

}  // namespace
}  // namespace oxa
