// Images, screen instances, cropping shapes and image lists drawn by the
// real player from PNG files: screenshot pixels and pointer hits.
#include "visible_game.h"

namespace oxa {
namespace {

using namespace oxa::testing;

// These are plain RGB values without alpha: Quadrants ORs in 0xFF000000 to make the pixels opaque,
// and screenshot checks compare against the plain values.
constexpr Argb kRed = 0xE00000, kGreen = 0x00C000, kBlue = 0x0040FF, kYellow = 0xE0E000;
constexpr Argb kWhite = 0xFFFFFF, kBlack = 0;

// Quadrants red, green (top), blue, yellow (bottom), opaque, with the
// given pixels fully transparent.
Bitmap Quadrants(int w, int h, const std::vector<std::pair<int, int>>& holes = {}) {
  // The bitmap starts fully transparent, and every pixel is then filled, so only the holes stay
  // transparent.
  Bitmap b = SolidPicture(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The halves split at w/2 and h/2: for 100 x 50, columns 0..49 are left and 50..99 right,
      // rows 0..24 top and 25..49 bottom.
      const bool right = x >= w / 2, bottom = y >= h / 2;
      b.At(x, y) = 0xFF000000u | (!bottom ? (right ? kGreen : kRed) : (right ? kYellow : kBlue));
    }
  }
  // Holes are written after the fill with value 0, meaning fully transparent.
  for (const auto& [x, y] : holes) b.At(x, y) = 0;
  return b;
}

// ------------------------------------------------------------ anchored image

struct AnchoredCase {
  // The name becomes the test-name suffix through the lambda given to INSTANTIATE_TEST_SUITE_P.
  std::string name;
  // The angle text is pasted verbatim into the Angle property of the game source.
  std::string angle;
  // Each entry is a screenshot pixel and the RGB expected there.
  std::vector<PixelCheck> pixels;
  // The pointer positions to visit, each with the element that must report, or empty when none
  // may.
  std::vector<Probe> probes;
};

// A 100 x 50 picture centred at (300, 200), holes at frame pixels (10, 5)
// and (95, 25); a 2 x 2 white child at the children's origin.
std::string AnchoredGame(const std::string& angle) {
  // Only PIC carries kReportIn, so only it can add hits; DOT has no picture and no hooks, and only
  // its placement is checked.
  return GameWith(kHitsRoot, R"(    TOxaImage {
      Id = "PIC"
      imImage = "quad.png"
      PosHor = phCenter
      PosVert = pvCenter
      rX = 300.0
      rY = 200.0
      Angle = )" + angle + "\n" + kReportIn +
                                 R"(      TOxaShape {
        Id = "DOT"
        SizeX = 2
        SizeY = 2
      }
    }
)");
}

// The fixture is parameterised by AnchoredCase, one run per turn.
class AnchoredImage : public VisibleGame, public ::testing::WithParamInterface<AnchoredCase> {};

// Writes the picture, schedules every probe from kStart, takes the shot only after the last move,
// then compares pixels and the reported HITS.
TEST_P(AnchoredImage, DrawsAndHitsWhereThePictureIs) {
  const AnchoredCase& c = GetParam();
  // The holes sit at frame pixels (10, 5) and (95, 25).
  Picture("quad.png", Quadrants(100, 50, {{10, 5}, {95, 25}}));
  int tick = kStart;
  const std::string events = ProbeEvents(c.probes, tick);
  // `tick` now points past the last probe move, so the shot shows the rest position.
  const Bitmap shot = PlayAndShoot(AnchoredGame(c.angle), events, tick);
  ExpectPixels(shot, c.pixels);
  EXPECT_EQ(Reported("Hits"), ExpectedHits(c.probes));
  EXPECT_EQ(ErrorLog(), "");
}

// Upright: centre 300 minus half-width 50 gives left 250, and 200 minus half-height 25 gives top
// 175. Hole (10, 5) lands on (260, 180): it is black and takes no hit, while (261, 180) is red and
// hit, so transparent pixels don't take the pointer. Quarter: the 50 x 100 extent follows from the
// turn, but DOT stays at (250, 175) and (252, 177) is black, so the children's origin does not
// turn. Red at (310, 160) shows the top-left quadrant moved to the top right.
INSTANTIATE_TEST_SUITE_P(Turns, AnchoredImage,
                         ::testing::Values(
                             // Drawn from (250, 175) to (350, 225); children start at (250, 175).
                             AnchoredCase{"Upright",
                                          "0.0",
                                          {{250, 175, kWhite},
                                           {251, 176, kWhite},
                                           {252, 177, kRed},
                                           {349, 175, kGreen},
                                           {250, 224, kBlue},
                                           {349, 224, kYellow},
                                           {249, 200, kBlack},
                                           {350, 200, kBlack},
                                           {300, 174, kBlack},
                                           {300, 225, kBlack},
                                           {260, 180, kBlack},
                                           {261, 180, kRed}},
                                          {{260, 180, ""},
                                           {261, 180, "PIC"},
                                           {250, 224, "PIC"},
                                           {349, 175, "PIC"},
                                           {349, 224, "PIC"},
                                           {249, 200, ""},
                                           {350, 200, ""},
                                           {300, 174, ""},
                                           {300, 225, ""}}},
                             // Turned clockwise: covers (275, 150) to (325, 250), the top edge
                             // of the frame on the right; (300, 245) looks up frame pixel (95, 25).
                             AnchoredCase{"Quarter",
                                          "90.0",
                                          {{250, 175, kWhite},
                                           {252, 177, kBlack},
                                           {310, 160, kRed},
                                           {310, 240, kGreen},
                                           {285, 160, kBlue},
                                           {285, 240, kYellow},
                                           {275, 150, kBlue},
                                           {324, 249, kGreen},
                                           {274, 150, kBlack},
                                           {325, 249, kBlack},
                                           {300, 149, kBlack},
                                           {300, 250, kBlack}},
                                          {{300, 245, ""},
                                           {300, 244, "PIC"},
                                           {345, 200, ""},
                                           {276, 151, "PIC"},
                                           {324, 249, "PIC"},
                                           {274, 200, ""},
                                           {260, 180, ""}}}),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------ far edges

TEST_F(VisibleGame, VeryWideImagesAreCutAtTheDrawingLimits) {
  // Column c of the picture holds red c mod 256 and green c div 256.
  Bitmap wide = SolidPicture(3000, 20, 0);
  // Blue 0x80 keeps every column non-black. For example, column 2999 holds red 183 and green 11.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 3000; ++x) wide.At(x, y) = 0xFF000080u | (x % 256) << 16 | (x / 256) << 8;
  }
  Picture("wide.png", wide);
  // column rebuilds the same packing without alpha, for comparison with screenshot RGB.
  auto column = [](int c) { return static_cast<Argb>(0x80u | (c % 256) << 16 | (c / 256) << 8); };
  // The first image starts at x -2000, so screen column 0 should show picture column 2000 and the
  // picture ends at screen x 999. The second starts at 1000 and runs past the 1024-pixel screen.
  const std::string game = GameWith("", R"(    TOxaImage {
      imImage = "wide.png"
      rX = -2000.0
      rY = 100.0
    }
    TOxaImage {
      imImage = "wide.png"
      rX = 1000.0
      rY = 200.0
    }
)");
  // No events are needed: the shot is taken on the first tick the screen shows.
  const Bitmap shot = PlayAndShoot(game, "", kStart);
  // Left edge at -2000: the first 975 columns are cut, the rest ends at 1000.
  ExpectPixels(shot, {{0, 110, column(2000)},
                      {1, 110, column(2001)},
                      {500, 119, column(2500)},
                      {999, 100, column(2999)},
                      {1000, 110, kBlack},
                      {500, 99, kBlack},
                      {500, 120, kBlack}});
  // Right edge at 4000: cut at 2048, the start stays in place.
  ExpectPixels(shot, {{999, 210, kBlack}, {1000, 210, column(0)}, {1023, 219, column(23)}});
}

// ------------------------------------------------------------ screen instance

TEST_F(VisibleGame, CentredInstanceDrawsAndHitsTheReferencedScreen) {
  // The panel's background shows the quadrants, and the two corner images are solid white 20 x 10.
  Picture("panel.png", Quadrants(200, 100));
  Picture("corner.png", SolidPicture(20, 10, 0xFFFFFFFF));
  // PANEL (200 x 100) with white 20 x 10 corners, shown through an
  // instance centred at (512, 384).
  const std::string panel = std::string(kHitsRoot) + R"(  TOxaScreen {
    Key = 2
    Id = "PANEL"
    ImBack = "panel.png"
    TOxaImage {
      Id = "TL"
      imImage = "corner.png"
)" + kReportIn + R"(    }
    TOxaImage {
      Id = "BR"
      imImage = "corner.png"
      rX = 180.0
      rY = 90.0
)" + kReportIn + R"(    }
  }
)";
  // obScreen = 2 refers to the screen whose Key is 2. Centred on (512, 384), the 200 x 100 panel
  // has its top-left at (412, 334), and BR at (180, 90) ends at panel pixel (199, 99), which is
  // screen (611, 433).
  const std::string game = GameWith(panel, R"(    TOxaExScreen {
      obScreen = 2
      PosHor = phCenter
      PosVert = pvCenter
      X = 512
      Y = 384
    }
)");
  // Each corner is probed on its outer pixel and one pixel beyond it on each axis. The centre
  // falls on the panel background, which has no MouseIn hook and so must report nothing.
  const std::vector<Probe> probes = {{412, 334, "TL"}, {411, 334, ""}, {412, 333, ""},
                                     {611, 433, "BR"}, {612, 433, ""}, {611, 434, ""},
                                     {512, 384, ""}};
  int tick = kStart;
  const std::string events = ProbeEvents(probes, tick);
  const Bitmap shot = PlayAndShoot(game, events, tick);
  // Top-left at (412, 334), bottom-right at (611, 433).
  ExpectPixels(shot, {{440, 350, kRed},
                      {600, 350, kGreen},
                      {440, 420, kBlue},
                      {580, 420, kYellow},
                      {412, 334, kWhite},
                      {611, 433, kWhite},
                      {411, 334, kBlack},
                      {412, 333, kBlack},
                      {612, 433, kBlack},
                      {611, 434, kBlack}});
  // Hits are compared in probe order, as ExpectedHits builds them.
  EXPECT_EQ(Reported("Hits"), ExpectedHits(probes));
}

// ------------------------------------------------------------ cropping shape

TEST_F(VisibleGame, CropHidesAndShieldsTheChildOutsideTheShape) {
  // The expectations place the shape's visible area at 600..699 by 300..399, while KID at (50, 50)
  // inside it would reach 749, 449.
  Box();  // grey 100 x 100
  // Both CLIP and KID report hits, so the test can tell which one took each position.
  const std::string game = GameWith(kHitsRoot, R"(    TOxaShape {
      Id = "CLIP"
      Crop = true
      rX = 600.0
      rY = 300.0
      hxColor = 0x202020
)" + std::string(kReportIn) + R"(      TOxaImage {
        Id = "KID"
        imImage = "box.png"
        rX = 50.0
        rY = 50.0
)" + kReportIn + R"(      }
    }
)");
  // Inside the shape KID is hit at (660, 360). Outside the shape no probe reports, even where KID
  // would lie. At (610, 310) the shape itself is hit, because KID starts at 650.
  const std::vector<Probe> probes = {
      {660, 360, "KID"}, {720, 370, ""}, {660, 420, ""}, {740, 440, ""}, {610, 310, "CLIP"}};
  int tick = kStart;
  const std::string events = ProbeEvents(probes, tick);
  const Bitmap shot = PlayAndShoot(game, events, tick);
  // Grey comes from KID, 0x202020 from CLIP's own fill, and black marks where KID was cut off.
  ExpectPixels(shot, {{660, 360, 0x808080},
                      {699, 399, 0x808080},
                      {700, 360, kBlack},
                      {660, 400, kBlack},
                      {745, 445, kBlack},
                      {610, 310, 0x202020}});
  EXPECT_EQ(Reported("Hits"), ExpectedHits(probes));
}

// ------------------------------------------------------------ image list

constexpr Argb kItemColours[7] = {0xC00000, 0x00C000, 0x0000C0, 0xC0C000,
                                  0xC000C0, 0x00C0C0, 0x806040};

// Seven 64 x 48 items (keys 11 to 17) kept in a hidden shape, listed in a
// 3 x 2 grid with 4-pixel gaps at (100, 500): cells are 64 x 48.
std::string ListGame(const std::string& show) {
  // STORE is hidden with Vis = false, but it still gives the list its seven keyed items.
  std::string store = "    TOxaShape {\n      Id = \"STORE\"\n      Vis = false\n";
  for (int i = 0; i < 7; ++i) {
    // Item i gets key 11 + i, id I<i> and picture item<i>.png.
    store += "      TOxaImage {\n        Key = " + std::to_string(11 + i) + "\n        Id = \"I" +
             std::to_string(i) + "\"\n        imImage = \"item" + std::to_string(i) +
             ".png\"\n      }\n";
  }
  store += "    }\n";
  // Cells step 68 across (64 + 4) and 52 down (48 + 4); 3 x 64 + 2 x 4 = 200 and 2 x 48 + 4 = 100,
  // so the grid fills the box exactly. `show` becomes the body of the screen's exShow.
  return GameWith("", store + R"(    TOxaImList {
      Id = "LIST"
      X = 100
      Y = 500
      SizeX = 200
      SizeY = 100
      ColCount = 3
      RowCount = 2
      Space = 4
      exInit = <<END
        SELF.ELEMENTS := '11;12;13;14;15;16;17;';
      END
    }
    exShow = <<END
)" + show + "    END\n");
}

// first_item is a 0-based index into kItemColours.
struct ListCase {
  std::string name;
  std::string show;    // script run when the screen shows
  // This is the index expected in the top-left cell after `show` has run.
  int first_item = 0;  // item in the top-left cell
};

// The fixture is parameterised by ListCase, one run per scroll script.
class ScrolledList : public VisibleGame, public ::testing::WithParamInterface<ListCase> {};

// Each item picture is a solid colour of exactly cell size, so a scaled or shifted item would show
// up at the cell corners.
TEST_P(ScrolledList, ShowsTheVisibleRowsFittedIntoTheCells) {
  for (int i = 0; i < 7; ++i) {
    Picture("item" + std::to_string(i) + ".png",
            SolidPicture(64, 48, 0xFF000000u | kItemColours[i]));
  }
  const Bitmap shot = PlayAndShoot(ListGame(GetParam().show), "", kStart);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      // For example, with first_item 3, cell (0, 1) holds item 6, the last one, and cell (1, 1)
      // gives 7, which is past the end and must stay black.
      const int item = GetParam().first_item + r * 3 + c;
      const Argb want = item < 7 ? kItemColours[item] : kBlack;
      // left = 100 + 68 c and top = 500 + 52 r; left + 65 lies in the 4-pixel gap after the cell.
      const int left = 100 + c * 68, top = 500 + r * 52;
      SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
      // The centre and the corners of the cell, nothing in the gap.
      ExpectPixels(shot, {{left + 32, top + 24, want},
                          {left + 1, top + 1, want},
                          {left + 62, top + 46, want},
                          {left + 65, top + 24, kBlack}});
    }
  }
  // A scroll position past the end must not log an error.
  EXPECT_EQ(ErrorLog(), "");
}

// Without a script the list shows items 3..6, one row down from the top, so the last item is
// visible. A scroll position of 40 gives the same view, and 0 brings back items 0..5.
INSTANTIATE_TEST_SUITE_P(Scroll, ScrolledList,
                         ::testing::Values(
                             // Adding scrolls to the last item: the last page as full as it gets.
                             ListCase{"AfterAdding", "", 3},
                             ListCase{"BackToTop", "      OXADB.MAIN.LIST.SCROLLPOS := 0;\n", 0},
                             ListCase{"PastTheEnd", "      OXADB.MAIN.LIST.SCROLLPOS := 40;\n", 3}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace oxa
