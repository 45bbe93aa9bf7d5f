// Text boxes drawn by the real player in a block font (solid 10 x 20
// glyphs), so that every line's place shows as exact pixel edges.
#include "visible_game.h"

namespace oxa {
namespace {

using namespace oxa::testing;

constexpr Argb kInk = 0xFFFFFF, kBlack = 0;

std::string TextBox(const std::string& id, int x, int y, int w, int h, const std::string& props,
                    const std::string& text) {
  return "    TOxaText {\n      Id = \"" + id + "\"\n      Font = \"BLOCK\"\n" +
         "      hxColor2 = 0xFFFFFF\n      hxTrans2 = 255\n      EnEnter = true\n" +
         "      rX = " + std::to_string(x) + ".0\n      rY = " + std::to_string(y) + ".0\n" +
         "      SizeX = " + std::to_string(w) + "\n      SizeY = " + std::to_string(h) + "\n" +
         props + "      Text = \"" + text + "\"\n    }\n";
}

// Ink from x0 to x1 (inclusive) on row y, black just outside.
std::vector<PixelCheck> InkRun(int y, int x0, int x1) {
  return {{x0 - 1, y, kBlack}, {x0, y, kInk}, {x1, y, kInk}, {x1 + 1, y, kBlack}};
}
void Add(std::vector<PixelCheck>& to, const std::vector<PixelCheck>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

TEST_F(VisibleGame, TextLinesAreAlignedAndWrappedInTheirBoxes) {
  BlockFontArchive();
  const std::string texts =
      // Three lines of 20 with 5 between in a box 100 high: the block is 70
      // high and starts 30 below the top; each line right-aligned alone.
      TextBox("BOTTOM", 100, 100, 200, 100,
              "      PosHor = phRight\n      PosVert = pvBottom\n      Interval = 5.0\n",
              "AAA\\\\nBB\\\\nC") +
      // Wrapped to 50: "AA BB" fits exactly, the long word stands alone.
      TextBox("WRAP", 500, 100, 50, 100, "      AutoEnter = true\n", "AA BB\\\\nCC DDDDDDD") +
      TextBox("MIDDLE", 100, 300, 100, 50, "      PosHor = phCenter\n      PosVert = pvCenter\n",
              "AB");
  const Bitmap shot = PlayAndShoot(GameWith("  FileFonts = \"fonts.asdb\"\n", texts), "", kStart);
  std::vector<PixelCheck> checks;
  Add(checks, InkRun(130, 270, 299));
  Add(checks, InkRun(149, 270, 299));
  Add(checks, InkRun(155, 280, 299));
  Add(checks, InkRun(199, 290, 299));
  // Nothing above the block, in the gaps or below it.
  Add(checks, {{295, 129, kBlack}, {295, 150, kBlack}, {295, 154, kBlack}, {295, 200, kBlack}});

  Add(checks, InkRun(100, 500, 519));
  Add(checks, InkRun(119, 530, 549));
  Add(checks, InkRun(120, 500, 519));
  Add(checks, InkRun(140, 500, 569));
  Add(checks, {{510, 160, kBlack}});

  Add(checks, InkRun(315, 140, 159));
  Add(checks, InkRun(334, 140, 159));
  Add(checks, {{150, 314, kBlack}, {150, 335, kBlack}});
  ExpectPixels(shot, checks);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace oxa
