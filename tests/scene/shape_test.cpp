/*
 * Checks how a shape's crop flag limits hit testing and drawing of its child. The fixture puts a
 * 40 x 30 shape at (50, 50) and a 20 x 20 green child at (30, 20) inside it, so the child reaches
 * past the shape's right and bottom edges. Tests switch crop, order or visibility, then ask for
 * the element under a point or draw and read the recording canvas.
 */
#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class ShapeTest : public VisibleTest {
 protected:
  void SetUp() override {
    VisibleTest::SetUp();
    shape = Add<TOxaShape>(screen, "TOxaShape");
    shape->SetPos(50, 50);
    shape->size_x = 40;
    shape->size_y = 30;  // covers 50..90 x 50..80
    child = Add<TOxaShape>(shape, "TOxaShape");
    child->SetPos(30, 20);  // covers 80..100 x 70..90 on screen
    child->size_x = 20;
    child->size_y = 20;
    child->colour = 0xFF00FF00;
  }
  TOxaShape* shape = nullptr;
  TOxaShape* child = nullptr;
};

TEST_F(ShapeTest, CropLimitsWhereChildrenAreHit) {
  const struct {
    bool crop;
    int x, y;
    const char* want;  // "shape", "child" or "none"
  } cases[] = {
      {false, 60, 60, "shape"}, {false, 85, 75, "child"}, {false, 95, 85, "child"},
      {true, 85, 75, "child"},  {true, 95, 85, "none"},   {true, 90, 80, "child"},
      {true, 91, 60, "none"},   {false, 50, 50, "shape"}, {false, 49, 60, "none"},
  };
  for (const auto& c : cases) {
    shape->crop = c.crop;
    TOxaElement* hit = HitAt(c.x, c.y);
    const char* got = hit == shape ? "shape" : hit == child ? "child" : "none";
    EXPECT_STREQ(got, c.want) << "crop " << c.crop << " at " << c.x << "," << c.y;
  }
}

TEST_F(ShapeTest, TransparentShapeStillTakesTheMouseOnItsLayer) {
  shape->SetProp("hxTrans", PropValue::Int(0));
  EXPECT_EQ(HitAt(60, 60), shape);
  shape->SetOrder(3);
  // The first argument is the layer: after SetOrder(3) a layer 0 test no longer finds the shape.
  EXPECT_EQ(screen->HitTest(0, 60, 60, 0, 0), nullptr);
  EXPECT_EQ(screen->HitTest(0, 85, 75, 0, 0), child) << "children keep their own layer";
  EXPECT_EQ(screen->HitTest(3, 60, 60, 0, 0), shape);
  shape->vis = false;
  EXPECT_EQ(screen->HitTest(3, 60, 60, 0, 0), nullptr);
  // Hiding the shape also hides its child, even on the child's own layer.
  EXPECT_EQ(screen->HitTest(0, 85, 75, 0, 0), nullptr);
}

TEST_F(ShapeTest, CropClipsChildrenInEveryLayerPass) {
  shape->crop = true;
  child->SetOrder(2);  // drawn in a later pass than the shape itself
  DrawScreen();
  ASSERT_EQ(canvas->rects.size(), 2u);
  // The child's rectangle is recorded second, and its clip equals the shape's bounds.
  const RectI clip = canvas->rects[1].clip;
  EXPECT_EQ(clip.x, 50);
  EXPECT_EQ(clip.y, 50);
  EXPECT_EQ(clip.w, 40);
  EXPECT_EQ(clip.h, 30);
  EXPECT_EQ(canvas->ClipRect().w, 320) << "the clip is restored after the children";
  EXPECT_EQ(PixelAt(85, 75), 0x00FF00u);
  EXPECT_EQ(PixelAt(95, 85), 0u) << "outside the crop";
  EXPECT_EQ(PixelAt(60, 60), 0xFFFFFFu);

  shape->crop = false;
  DrawScreen();
  EXPECT_EQ(PixelAt(95, 85), 0x00FF00u);
}

}  // namespace
}  // namespace oxa::testing
