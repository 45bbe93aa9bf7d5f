// Stars taken from an image's picture: the frame read, scattering, rising
// stars and the grid covering.
#include "scene/star_image.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class StarImageTest : public VisibleTest {
 protected:
  void SetUp() override {
    VisibleTest::SetUp();
    // The fixed seed makes random columns, scales and tries repeat on every run.
    random().SetSeed(77);
  }
  RandomGenerator& random() { return root->Context().script.random; }
  // An image at (30, 40) showing the bitmap; its frame must load.
  StarFrame FrameFor(const std::string& name, const Bitmap& bitmap) {
    // The frame is read after LoadResources, once rX and rY have moved the image to (30, 40).
    TOxaImage* image = AddImage(screen, name, bitmap);
    image->SetProp("rX", PropValue::Float(30));
    image->SetProp("rY", PropValue::Float(40));
    image->LoadResources();
    StarFrame frame;
    // EXPECT rather than ASSERT, since gtest ASSERT macros only work in functions returning void.
    EXPECT_TRUE(StarFrameOf(image, frame)) << name;
    return frame;
  }
  // A picture one pixel wide: every random column is column 0.
  StarFrame Column(const std::vector<std::uint8_t>& alphas) {
    Bitmap b = Solid(1, static_cast<int>(alphas.size()), 0);
    for (size_t y = 0; y < alphas.size(); ++y) {
      // The alpha goes into the top byte over a grey colour; a 1-pixel width pins every star to x
      // 30.
      b.At(0, static_cast<int>(y)) = (Argb{alphas[y]} << 24) | 0x808080;
    }
    // The counter gives each call its own file name.
    return FrameFor("column" + std::to_string(++pictures_) + ".png", b);
  }
  // Active stars in slot order, which the covering test relies on when it compares positions.
  std::vector<const Star*> Placed() const {
    std::vector<const Star*> out;
    for (int i = 0; i < StarTable::kSlotCount; ++i) {
      if (root->stars.Slot(i).active) out.push_back(&root->stars.Slot(i));
    }
    return out;
  }
  int pictures_ = 0;
};

// Width and height come from the picture, the absolute position from rX and rY; AlphaAt gives 0
// beyond any edge.
TEST_F(StarImageTest, OnlyImagesWithALoadedPictureGiveAFrame) {
  StarFrame frame = FrameFor("box.png", Solid(12, 7, 0xFF000000));
  EXPECT_EQ(frame.width, 12);
  EXPECT_EQ(frame.height, 7);
  EXPECT_EQ(frame.abs_x, 30);
  EXPECT_EQ(frame.abs_y, 40);
  EXPECT_EQ(frame.AlphaAt(11, 6), 255);
  EXPECT_EQ(frame.AlphaAt(12, 0), 0);  // outside reads as transparent
  EXPECT_EQ(frame.AlphaAt(-1, 0), 0);

  StarFrame none;
  EXPECT_FALSE(StarFrameOf(nullptr, none));
  EXPECT_FALSE(StarFrameOf(Add<TOxaShape>(screen, "TOxaShape"), none));
  EXPECT_FALSE(StarFrameOf(Add<TOxaImage>(screen, "TOxaImage"), none));  // no picture
  TOxaImage* missing = Add<TOxaImage>(screen, "TOxaImage");
  missing->SetProp("imImage", PropValue::Str("missing.png"));
  missing->LoadResources();
  // imImage names a file that was never written, so loading leaves no picture.
  EXPECT_FALSE(StarFrameOf(missing, none));
}

TEST_F(StarImageTest, PixelsComeFromTheImagesCurrentFrame) {
  // Two frames side by side: the left transparent, the right opaque blue.
  Bitmap b = Solid(8, 4, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 4; x < 8; ++x) b.At(x, y) = 0xFF0000FF;
  }
  // The .an file with CRLF line endings still splits the 8-pixel picture into two frames 4 pixels
  // wide.
  std::ofstream(folder / "two.an") << "2\r\n1\r\n";
  TOxaImage* image = AddImage(screen, "two.png", b);
  image->LoadResources();
  StarFrame frame;
  ASSERT_TRUE(StarFrameOf(image, frame));
  EXPECT_EQ(frame.width, 4);
  EXPECT_EQ(frame.AlphaAt(0, 0), 0);
  // Setting anim to 1 switches the frame read to the right half, whose first pixel is opaque blue.
  image->anim = 1;
  ASSERT_TRUE(StarFrameOf(image, frame));
  EXPECT_EQ(frame.PixelAt(0, 0), 0xFF0000FFu);
}

// Each picture is one colour, so every try either succeeds or fails: placed is the full count or
// 0. 0x80 is 128 and passes; 0x7F is 127 and fails; counts of 0 or below place nothing.
TEST_F(StarImageTest, ScatteringPlacesAStarOnlyWhereAlphaReachesTheMinimum) {
  struct Case {
    Argb pixel;
    std::int32_t count, min_alpha;
    int placed;
  } cases[] = {
      {0x00FFFFFF, 20, 128, 0}, {0xFFFFFFFF, 20, 128, 20}, {0x80FFFFFF, 20, 128, 20},
      {0x7FFFFFFF, 20, 128, 0}, {0xFFFFFFFF, 0, 0, 0},     {0xFFFFFFFF, -3, 0, 0},
  };
  for (const Case& c : cases) {
    root->stars.Clear();
    const StarFrame frame =
        FrameFor("s" + std::to_string(++pictures_) + ".png", Solid(10, 5, c.pixel));
    ScatterSpec spec;
    spec.count = c.count;
    spec.min_alpha = c.min_alpha;
    ScatterStars(root->stars, frame, spec, random());
    EXPECT_EQ(root->stars.ActiveCount(), c.placed)
        << std::hex << c.pixel << std::dec << " " << c.count << " " << c.min_alpha;
  }
}

TEST_F(StarImageTest, ScatteredStarsSitOnTheImageWithASpreadScale) {
  Bitmap b = Solid(10, 5, 0);
  b.At(3, 2) = 0xFFFFFFFF;  // the one opaque pixel
  const StarFrame frame = FrameFor("dot.png", b);
  ScatterSpec spec;
  // One pixel of 50 is opaque, so 2000 tries place about 40 stars; the bounds 10..100 allow for
  // chance.
  spec.count = 2000;
  spec.min_alpha = 1;
  spec.spread = 50;
  spec.colour = "255";
  spec.star.scale = 1;
  spec.star.pattern = 3;
  spec.star.layer = 4;
  spec.star.y_step = -2;
  ScatterStars(root->stars, frame, spec, random());
  const auto stars = Placed();
  // About one try in 50 hits the pixel; none retries elsewhere.
  ASSERT_GT(stars.size(), 10u);
  ASSERT_LT(stars.size(), 100u);
  for (const Star* s : stars) {
    // The pixel (3, 2) plus the image position (30, 40) gives (33, 42).
    EXPECT_DOUBLE_EQ(s->x, 33);
    EXPECT_DOUBLE_EQ(s->y, 42);
    EXPECT_GE(s->scale, 1);
    EXPECT_LT(s->scale, 1.5);
    EXPECT_EQ(s->pattern, 3);
    EXPECT_EQ(s->layer, 4);
    EXPECT_EQ(s->colour, 255u);
    EXPECT_DOUBLE_EQ(s->y_step, -2);
  }
}

// A stretch starts at an alpha above 100 and continues while alpha stays at 100 or more; the star
// goes on the first row after it. For 0, 0, 255, 255, 0, 0 the stretch is rows 2..3 and the star
// row 4.
TEST_F(StarImageTest, RisingStarStartsBelowTheFirstSolidStretchOfTheColumn) {
  struct Case {
    std::vector<std::uint8_t> alphas;
    int row;  // -1: no star
  } cases[] = {
      {{0, 0, 255, 255, 0, 0}, 4},
      {{101, 100, 99, 0}, 2},        // 100 still counts as solid when skipping
      {{0, 0, 0, 0, 0, 0}, -1},      // nothing solid
      {{100, 100, 0, 0}, -1},        // 100 does not start a stretch
      {{0, 0, 0, 0, 255, 255}, -1},  // the stretch reaches the bottom
      {{0, 0, 0, 0, 0, 255}, -1},    // solid only on the last row
      {{0, 0, 0, 255, 0}, 4},        // the last row can take the star
  };
  for (const Case& c : cases) {
    root->stars.Clear();
    RiseBelowSolid(root->stars, Column(c.alphas), random());
    const auto stars = Placed();
    SCOPED_TRACE(c.row);
    if (c.row < 0) {
      EXPECT_TRUE(stars.empty());
      continue;
    }
    ASSERT_EQ(stars.size(), 1u);
    const Star& s = *stars[0];
    EXPECT_DOUBLE_EQ(s.x, 30);
    EXPECT_DOUBLE_EQ(s.y, 40 + c.row);
    EXPECT_EQ(s.pattern, 2);
    EXPECT_EQ(s.layer, StarTable::kTopLayer);
    EXPECT_EQ(s.draw_fx, kFxAdd);
    EXPECT_DOUBLE_EQ(s.y_step, -1);
    EXPECT_DOUBLE_EQ(s.x_step, 0);
    EXPECT_DOUBLE_EQ(s.scale_step, -0.02);
    EXPECT_GE(s.scale, 0.5);
    EXPECT_LT(s.scale, 1.0);
    EXPECT_GE(s.angle_step, -5);
    EXPECT_LE(s.angle_step, 4);
    EXPECT_LT(s.colour, 0xFFFFFFu);
  }
}

// Only an alpha of 255 counts here: in 0, 254, 255, 0, 255 the first such row is 2.
TEST_F(StarImageTest, TopRisingStarNeedsAFullyOpaquePixel) {
  struct Case {
    std::vector<std::uint8_t> alphas;
    int row;
  } cases[] = {
      {{0, 254, 255, 0, 255}, 2},
      {{255}, 0},
      {{0, 254, 200}, -1},
  };
  for (const Case& c : cases) {
    root->stars.Clear();
    RiseFromTop(root->stars, Column(c.alphas), random());
    const auto stars = Placed();
    if (c.row < 0) {
      EXPECT_TRUE(stars.empty());
    } else {
      ASSERT_EQ(stars.size(), 1u);
      EXPECT_DOUBLE_EQ(stars[0]->y, 40 + c.row);
      EXPECT_DOUBLE_EQ(stars[0]->y_step, -1);
    }
  }
}

TEST_F(StarImageTest, CoveringPutsAStarOnEverySolidGridPoint) {
  const StarFrame box = FrameFor("box.png", Solid(100, 100, 0xFF123456));
  CoverWithStars(root->stars, box, 10, 1.5, random());
  // Grid points at 0, 10, .., 90 in each direction give 10 x 10 stars; with step 3, 0, 3, .., 99
  // gives 34 per side.
  EXPECT_EQ(root->stars.ActiveCount(), 100);  // grid points 0 .. 90
  for (const Star* s : Placed()) {
    EXPECT_EQ(s->colour, 0x123456u);  // the pixel's colour, alpha dropped
    EXPECT_GE(s->scale, 1.5);
    EXPECT_LT(s->scale, 2.0);
    EXPECT_DOUBLE_EQ(s->scale_step, -0.015);
    EXPECT_DOUBLE_EQ(s->y_step, 0);
    EXPECT_EQ(s->pattern, 2);
  }
  root->stars.Clear();
  CoverWithStars(root->stars, box, 3, 0.5, random());
  EXPECT_EQ(root->stars.ActiveCount(), 34 * 34);
  EXPECT_LT(Placed().front()->scale, 1.0);

  // 25 x 12 with a transparent top row and an alpha of exactly 100 at (20, 10).
  Bitmap b = Solid(25, 12, 0xFFFFFFFF);
  // 0x65 is 101, so the top row still counts as solid.
  for (int x = 0; x < 25; ++x) b.At(x, 0) = 0x65FFFFFF;  // 101: still solid
  b.At(20, 10) = 0x64FFFFFF;
  root->stars.Clear();
  CoverWithStars(root->stars, FrameFor("small.png", b), 10, 1.5, random());
  std::vector<std::pair<double, double>> points;
  for (const Star* s : Placed()) points.emplace_back(s->x - 30, s->y - 40);
  // Points 0, 10, 20 across and 0, 10 down make six; (20, 10) with alpha 100 is dropped. The order
  // shows the grid is walked column by column.
  const std::vector<std::pair<double, double>> expected = {
      {0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}};
  EXPECT_EQ(points, expected);
}

}  // namespace
}  // namespace oxa::testing
