/*
 * Tests the TOxaImage element through the VisibleTest fixture. Each test builds elements on the
 * fixture's screen with Add or AddImage and sets their properties. It then calls DrawScreen, HitAt
 * or GetProp and checks what the recorded canvas holds or which element comes back. The cases
 * cover thousandth-precision properties, anchor placement, colour, frame and effect, deferred and
 * failed picture loading, and hit testing against alpha, rotation, margin and the visibility
 * gates.
 */
#include <fstream>

#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class ImageTest : public VisibleTest {
 protected:
  // 40 x 20: the left half fully transparent, the right half opaque red.
  static Bitmap HalfClear() {
    // Only the alpha byte differs between the two halves, so any miss on the left half can come
    // only from transparency and not from colour.
    Bitmap b = Solid(40, 20, 0xFFFF0000);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) b.At(x, y) = 0x00FF0000;
    return b;
  }
};

TEST_F(ImageTest, ScaleAndAngleKeepThousandths) {
  auto* image = Add<TOxaImage>(screen, "TOxaImage");
  const struct {
    const char* prop;
    long double written, read;
  } cases[] = {{"Scale", 0.1234L, 0.123L}, {"Angle", 30.0004L, 30.0L}, {"Angle", -0.0005L, 0}};
  for (const auto& c : cases) {
    image->SetProp(c.prop, PropValue::Float(c.written));
    PropValue v;
    ASSERT_TRUE(image->GetProp(c.prop, v));
    // The values are compared as doubles with a tight tolerance, so a stored thousandth must come
    // back almost exactly.
    EXPECT_NEAR(static_cast<double>(v.f), static_cast<double>(c.read), 1e-12) << c.prop;
  }
}

TEST_F(ImageTest, AnchorPlacesPictureAndChildrenAtTheTopLeftCorner) {
  screen->SetX(10);
  auto* image = AddImage(screen, "box.png", Solid(101, 50, 0xFF00FF00));
  image->pos_hor = phCenter;
  image->pos_vert = pvCenter;
  image->SetPos(200, 100);
  auto* child = AddImage(image, "dot.png", Solid(2, 2, 0xFFFFFFFF));
  child->SetPos(4, 6);

  EXPECT_EQ(image->GetSizeX(), 101);
  // A centred width of 101 takes an integer half of 50, so the left edge is screen 10 + 200 - 50 =
  // 160; the height of 50 gives 100 - 25 = 75.
  EXPECT_EQ(image->GetAbsX(), 10 + 200 - 50);
  EXPECT_EQ(image->GetAbsY(), 100 - 25);
  EXPECT_EQ(child->GetAbsX(), 10 + 200 - 50 + 4);

  DrawScreen();
  ASSERT_EQ(canvas->quads.size(), 2u);
  // The parent offset reaches the picture only through the screen's rX.
  EXPECT_FLOAT_EQ(canvas->quads[0].corners[0].x, 10 + 200 - 50.5f);
  EXPECT_FLOAT_EQ(canvas->quads[0].corners[0].y, 75);
  EXPECT_FLOAT_EQ(canvas->quads[1].corners[0].x, 10 + 200 - 50.5f + 4);
  EXPECT_FLOAT_EQ(canvas->quads[1].corners[0].y, 75 + 6);
  // Centred, the centre is a whole pixel even for an odd width: sharp.
  EXPECT_FALSE(canvas->quads[0].antialias);
  // Left-anchored, an odd width puts the centre between pixels: filtered.
  image->pos_hor = phLeft;
  // Clearing the recorded quads makes quads[0] refer to the redrawn parent only.
  canvas->Forget();
  DrawScreen();
  EXPECT_TRUE(canvas->quads[0].antialias);
}

TEST_F(ImageTest, DrawsWithItsColourFrameAndEffect) {
  WritePicture("strip.png", Solid(40, 10, 0xFFFFFFFF));
  // The strip is 40 wide and the frame checked below is 10 wide, which matches the 4 on the first
  // line of this file.
  std::ofstream(folder / "strip.an") << "4\n1\n";
  auto* image = Add<TOxaImage>(screen, "TOxaImage");
  image->SetProp("imImage", PropValue::Str("strip.png"));
  image->SetProp("Anim", PropValue::Int(2));
  image->SetProp("hxColor", PropValue::Int(0x123456));
  image->SetProp("hxTrans", PropValue::Int(0x80));
  // The effect value is passed through unchanged to the quad's fx.
  image->SetProp("hxDrawFx", PropValue::Int(260));
  image->SetProp("ScaleX", PropValue::Float(2));
  DrawScreen();
  ASSERT_EQ(canvas->quads.size(), 1u);
  const QuadDraw& q = canvas->quads[0];
  EXPECT_EQ(q.pattern, 2);
  // hxTrans becomes the top byte over the 0x123456 colour, giving 0x80123456.
  EXPECT_EQ(q.colours[0], 0x80123456u);
  EXPECT_EQ(q.fx, 260u);
  EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, 20);  // frame 10 wide, ScaleX 2
  EXPECT_TRUE(q.antialias);                              // ScaleX is not 1
  // The reported size is the frame width times ScaleX: 10 * 2 = 20.
  EXPECT_EQ(image->GetSizeX(), 20);
}

TEST_F(ImageTest, RegisteredPictureLoadsOnFirstDrawAndDrawsInThatFrame) {
  WritePicture("late.png", Solid(8, 8, 0xFFFFFFFF));
  // With deferred loading, setting imImage only registers the picture, so Picture stays kNoImage
  // and the size reads 0 until the first draw.
  images.SetImmediateLoading(false);
  auto* image = Add<TOxaImage>(screen, "TOxaImage");
  image->SetProp("imImage", PropValue::Str("late.png"));
  ASSERT_NE(image->picture, nullptr);
  EXPECT_EQ(image->picture->Picture, kNoImage);
  EXPECT_EQ(image->GetSizeX(), 0);

  DrawScreen();
  EXPECT_EQ(canvas->quads.size(), 1u);
  EXPECT_EQ(image->GetSizeX(), 8);
  // The draw loads the picture in immediate mode, then the test checks that the deferred setting
  // is back afterwards.
  EXPECT_FALSE(images.ImmediateLoading()) << "the deferred mode is restored";
}

TEST_F(ImageTest, MissingOrBrokenPicturesDrawNothingAndAreNeverHit) {
  // The file exists but holds no picture data, so loading it must mark the picture Failed.
  std::ofstream(folder / "broken.png") << "not a picture";
  auto* broken = Add<TOxaImage>(screen, "TOxaImage");
  broken->SetProp("imImage", PropValue::Str("broken.png"));
  auto* missing = Add<TOxaImage>(screen, "TOxaImage");
  missing->SetProp("imImage", PropValue::Str("nowhere.png"));
  auto* child = Add<TOxaShape>(missing, "TOxaShape");
  EXPECT_TRUE(broken->picture->Failed);

  DrawScreen();
  EXPECT_TRUE(canvas->quads.empty());
  EXPECT_EQ(canvas->rects.size(), 1u) << "children of a picture-less image still draw";
  // Hit testing skips both picture-less images and finds the shape that is their child.
  EXPECT_EQ(HitAt(0, 0), child);
  EXPECT_EQ(HitAt(101, 101), nullptr);
}

TEST_F(ImageTest, EmptyPictureNameIsNoPicture) {
  auto* image = Add<TOxaImage>(screen, "TOxaImage");
  image->SetProp("imImage", PropValue::Str(""));
  // An empty name creates no picture object and registers nothing with the image store.
  EXPECT_EQ(image->picture, nullptr);
  EXPECT_TRUE(images.Records().empty());
}

TEST_F(ImageTest, HitTestUsesAlphaRotationMarginAndTheGate) {
  auto* image = AddImage(screen, "half.png", HalfClear());
  image->pos_hor = phCenter;
  image->pos_vert = pvCenter;
  image->SetPos(100, 100);  // covers 80..120 x 90..110; opaque for x >= 100

  struct Case {
    const char* what;
    std::function<void()> setup;
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {"opaque pixel", [] {}, 110, 100, true},
      {"transparent pixel", [] {}, 90, 100, false},
      {"outside", [] {}, 125, 100, false},
      {"turned 180: the clear half is now right", [&] { image->angle_milli = 180000; }, 110, 100,
       false},
      {"turned 180: opaque on the left", [&] { image->angle_milli = 180000; }, 90, 100, true},
      {"turned 90: opaque below", [&] { image->angle_milli = 90000; }, 100, 115, true},
      // A margin widens the box of a centred image on both sides and shifts
      // the pixel looked up by the margin.
      {"screen margin shifts the lookup", [&] { screen->agro = 3; }, 98, 100, true},
      {"without margin that pixel is clear", [] {}, 98, 100, false},
      {"hidden but MousedNotVis",
       [&] {
         // moused_not_vis lets a hidden element still take the mouse.
         image->vis = false;
         image->moused_not_vis = true;
       },
       110, 100, true},
      {"hidden", [&] { image->vis = false; }, 110, 100, false},
      {"visible without MousedVis", [&] { image->moused_vis = false; }, 110, 100, false},
      {"other layer", [&] { image->SetOrder(2); }, 110, 100, true},
  };
  // Every gate is reset before each case so no setup leaks into the next one; the "without margin"
  // case depends on this right after the margin case.
  for (const Case& c : cases) {
    image->angle_milli = 0;
    screen->agro = 0;
    image->vis = true;
    image->moused_vis = true;
    image->moused_not_vis = false;
    image->SetOrder(0);
    c.setup();
    EXPECT_EQ(HitAt(c.x, c.y) == image, c.hit) << c.what;
  }
  // Its own layer only.
  image->SetOrder(2);
  // HitTest's first argument selects the layer, so an image moved to layer 2 is invisible to a
  // layer-0 test.
  EXPECT_EQ(screen->HitTest(0, 110, 100, 0, 0), nullptr);
  EXPECT_EQ(screen->HitTest(2, 110, 100, 0, 0), image);
}

TEST_F(ImageTest, ChildrenAreHitRelativeToTheTopLeftCornerAndBeforeTheParent) {
  auto* image = AddImage(screen, "block.png", Solid(40, 20, 0xFFFFFFFF));
  image->pos_hor = phRight;
  image->pos_vert = pvBottom;
  // Right/bottom anchors make (100, 100) the bottom-right corner: 100 - 40 = 60 and 100 - 20 = 80.
  image->SetPos(100, 100);  // covers 60..100 x 80..100
  auto* child = Add<TOxaShape>(image, "TOxaShape");
  child->SetPos(5, 5);
  child->size_x = 4;
  child->size_y = 4;
  // The child sits at 60 + 5 = 65 and 80 + 5 = 85 and is 4 wide, so (66, 86) falls inside it, and
  // children are tested before their parent.
  EXPECT_EQ(HitAt(66, 86), child);
  EXPECT_EQ(HitAt(70, 95), image);
  // A hidden image hides its children from the mouse too.
  image->vis = false;
  EXPECT_EQ(HitAt(66, 86), nullptr);
}

}  // namespace
}  // namespace oxa::testing
