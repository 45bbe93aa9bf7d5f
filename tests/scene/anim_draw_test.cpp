// Drawing animations: the computed frame at Pos, the layout view of the
// keys, cropping and rotation of sprites, and instances.
#include <cmath>
#include <fstream>

#include "anim_test_fixture.h"

namespace oxa::testing {
namespace {

class AnimDrawTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    WritePicture("back.png", Solid(50, 40, 0xFF00FF00));
    anim->SetProp("ImBack", PropValue::Str("back.png"));
    anim->SetPos(40, 30);
  }
  // Angle of a quad's top edge, degrees.
  static double EdgeAngle(const QuadDraw& q) {
    return std::atan2(q.corners[1].y - q.corners[0].y, q.corners[1].x - q.corners[0].x) * 180 /
           3.14159265358979323846;
  }
};

TEST_F(AnimDrawTest, ShowsTheFrameAtPosOnItsLayer) {
  EXPECT_EQ(anim->GetSizeX(), 50) << "ImBack sets the size";
  EXPECT_EQ(anim->GetSizeY(), 40);
  anim->show_an = true;
  anim->SetOrder(2);
  TOxaImage* image = AddSprite(AddKey(1), "", "red.png", 5, 5);
  image->SetOrder(7);  // the key images' own layers play no part
  image->vis = false;  // nor does their Vis
  DrawScreen();
  EXPECT_EQ(canvas->patterns, 1);
  ASSERT_EQ(canvas->quads.size(), 1u);
  const QuadDraw& q = canvas->quads[0];
  EXPECT_EQ(q.image, PictureOf(image));
  EXPECT_FLOAT_EQ(q.corners[0].x, 45);
  EXPECT_FLOAT_EQ(q.corners[0].y, 35);
  EXPECT_FLOAT_EQ(q.corners[2].x, 55);
  EXPECT_FLOAT_EQ(q.corners[2].y, 45);
  EXPECT_EQ(q.colours[0], 0xFFFFFFFFu);
  EXPECT_EQ(q.fx, kFxBlend);
  EXPECT_TRUE(q.antialias) << "sprites are always filtered";
  EXPECT_EQ(PixelAt(50, 40), 0xFF0000u);
  EXPECT_EQ(PixelAt(42, 32), 0x00FF00u);
  EXPECT_EQ(PixelAt(89, 69), 0x00FF00u);
  EXPECT_EQ(PixelAt(90, 70), 0u);

  // Out of range: nothing, not even the background.
  canvas->Forget();
  for (int pos : {-1, 2}) {
    anim->pos = pos;
    DrawScreen();
  }
  EXPECT_EQ(canvas->patterns, 0);
  EXPECT_TRUE(canvas->quads.empty());
}

TEST_F(AnimDrawTest, PassedColourTintsOnlyTheBackground) {
  TOxaImage* image = AddSprite(AddKey(0), "", "red.png", 0, 0);
  image->SetProp("hxTrans", PropValue::Int(0x40));
  anim->RebuildFrames();
  anim->hx_draw_fx = kFxBlend;
  canvas->Clear(0xFF000000);
  anim->DrawFrame(0, 0x80FFFFFF, 0, 0);
  ASSERT_EQ(canvas->quads.size(), 1u);
  EXPECT_EQ(canvas->quads[0].colours[0], 0x40FFFFFFu);
  // Half-transparent green over black.
  const Argb back = PixelAt(30, 30);
  EXPECT_NEAR(static_cast<int>((back >> 8) & 0xFF), 128, 2);
}

TEST_F(AnimDrawTest, LayoutViewDrawsTheKeysFirstKeyOnTop) {
  anim->SetOrder(-1);  // background below the key images
  TOxaImage* first = AddSprite(AddKey(3), "", "red.png", 0, 0);
  TOxaImage* second = AddSprite(AddKey(3), "", "blue.png", 0, 0);
  TOxaAnKey* hidden = AddKey(0);
  AddSprite(hidden, "", "red.png", 100, 100);
  hidden->vis = false;
  DrawScreen();
  // The background stands at the parent's origin, without the animation's
  // own position; the keys are offset by it.
  EXPECT_EQ(canvas->patterns, 1);
  EXPECT_EQ(PixelAt(0, 0), 0x00FF00u);
  ASSERT_EQ(canvas->quads.size(), 2u);
  EXPECT_EQ(canvas->quads[0].image, PictureOf(second));
  EXPECT_EQ(canvas->quads[1].image, PictureOf(first));
  EXPECT_FLOAT_EQ(canvas->quads[1].corners[0].x, 40);
  EXPECT_EQ(PixelAt(45, 35), 0xFF0000u);
  EXPECT_EQ(PixelAt(55, 35), 0x0000FFu);
}

TEST_F(AnimDrawTest, FarOffSpritesAreCutBeforeDrawing) {
  WritePicture("wide.png", Solid(200, 10, 0xFFFFFFFF));
  anim->SetPos(-1100, 0);
  AddSprite(AddKey(0), "", "wide.png", 0, 0);
  anim->RebuildFrames();
  anim->DrawFrame(0, kOpaque, anim->rx, 0);
  ASSERT_EQ(canvas->quads.size(), 1u);
  // Left edge at -1100: round(76) - 1 = 75 source columns go.
  const QuadDraw& q = canvas->quads[0];
  EXPECT_FLOAT_EQ(q.source.x, 75);
  EXPECT_FLOAT_EQ(q.source.w, 125);
  EXPECT_FLOAT_EQ(q.corners[0].x, -1025);
  EXPECT_FLOAT_EQ(q.corners[1].x, -900);

  // Wholly outside the range: nothing.
  canvas->Forget();
  anim->DrawFrame(0, kOpaque, -5000, 0);
  EXPECT_TRUE(canvas->quads.empty());
}

TEST_F(AnimDrawTest, SpritesTurnByTheAnimationAngle) {
  const struct {
    long double anim_angle;
    int pattern_in, pattern;
    double drawn_angle;
  } cases[] = {
      {90, 0, 0, 90},
      // Direction sprites keep the rest of the angle, and the animation's
      // Angle is added again when drawing.
      {30, -1, 1, 37.5},
  };
  WritePicture("dirs.png", Solid(320, 10, 0xFFFFFFFF));
  std::ofstream(folder / "dirs.an") << "16\n1\n";
  TOxaImage* image = AddSprite(AddKey(0), "", "dirs.png", 0, 0);
  for (const auto& c : cases) {
    image->anim = c.pattern_in;
    anim->angle = c.anim_angle;
    anim->RebuildFrames();
    canvas->Forget();
    anim->DrawFrame(0, kOpaque, 100, 100);
    ASSERT_EQ(canvas->quads.size(), 1u);
    const QuadDraw& q = canvas->quads[0];
    EXPECT_EQ(q.pattern, c.pattern);
    EXPECT_NEAR(EdgeAngle(q), c.drawn_angle, 1e-3);
    // Turned about the sprite's centre.
    EXPECT_NEAR((q.corners[0].x + q.corners[2].x) / 2, 110, 1e-3);
    EXPECT_NEAR((q.corners[0].y + q.corners[2].y) / 2, 105, 1e-3);
  }
}

TEST_F(AnimDrawTest, InstanceDrawsTheGlobalFramesAtItsAnchor) {
  anim->vis = false;
  auto* global = Add<TOxaAnim>(root.get(), "TOxaAnim");
  global->key = 7;
  global->SetSizeX(41);
  global->SetSizeY(20);
  AddSprite(AddKey(3, false, global), "", "red.png", 0, 0);
  global->RebuildFrames();
  // None of the animation's own play state matters.
  global->vis = false;
  global->pos = -1;
  global->SetOrder(5);

  auto* instance = Add<TOxaExAnim>(screen, "TOxaExAnim");
  instance->SetProp("obAnim", PropValue::Int(7));
  instance->pos_hor = phCenter;
  instance->pos_vert = pvBottom;
  instance->rx = 100.4;
  instance->ry = 100;
  instance->pos = 2;
  canvas->Forget();
  DrawScreen();
  ASSERT_EQ(canvas->quads.size(), 1u);
  EXPECT_FLOAT_EQ(canvas->quads[0].corners[0].x, 100 - 20);
  EXPECT_FLOAT_EQ(canvas->quads[0].corners[0].y, 100 - 20);
  EXPECT_EQ(canvas->patterns, 0) << "the global animation has no background";

  const struct { int ob_anim, pos; } draws_nothing[] = {{99, 2}, {7, 4}, {7, -1}};
  for (const auto& c : draws_nothing) {
    instance->SetProp("obAnim", PropValue::Int(c.ob_anim));
    instance->resources_loaded = false;  // resolves again while loading
    instance->pos = c.pos;
    canvas->Forget();
    DrawScreen();
    EXPECT_TRUE(canvas->quads.empty()) << c.ob_anim << " " << c.pos;
  }
}

}  // namespace
}  // namespace oxa::testing
