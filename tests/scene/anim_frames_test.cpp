// Building the frame list from the keys: frame counts, linear in-betweens,
// counterparts, picture changes and cross-fades, direction patterns and
// spline paths.
#include <interpolation.h>

#include <cmath>
#include <fstream>

#include "anim_test_fixture.h"
#include "scene/oxt_format.h"

namespace oxa::testing {
namespace {

using AnimFramesTest = AnimTest;

TEST_F(AnimFramesTest, EachKeySpansItsCountPlusOneFrames) {
  anim->RebuildFrames();
  EXPECT_EQ(anim->FrameCount(), 0);

  AddKey(4);
  TOxaAnKey* second = AddKey(0);
  AddKey(9);
  AddSprite(second, "", "red.png", 30, 40);
  anim->RebuildFrames();
  ASSERT_EQ(anim->FrameCount(), 16);
  for (int f = 0; f < 16; ++f) EXPECT_EQ(SpritesIn(f), f == 5 ? 1u : 0u) << f;
  // A key with Count 0 shows its image at its own place: centre of 10 x 10.
  EXPECT_DOUBLE_EQ(SpriteAt(5).x, 35);
  EXPECT_DOUBLE_EQ(SpriteAt(5).y, 45);
}

TEST_F(AnimFramesTest, InBetweensMoveLinearlyTowardsTheNextKey) {
  anim->SetPos(100, 50);  // positions are taken relative to the animation
  TOxaAnKey* k0 = AddKey(4);
  TOxaAnKey* k1 = AddKey(1);
  k1->SetPos(7, 0);  // a key's own offset moves its images
  TOxaImage* a = AddSprite(k0, "HERO", "red.png", 0, 0);
  TOxaImage* b = AddSprite(k1, "hero", "red.png", 43, 20);  // counterparts ignore case
  b->SetProp("Scale", PropValue::Float(2));
  b->SetProp("Angle", PropValue::Float(90));
  b->SetProp("ScaleX", PropValue::Float(3));
  b->SetProp("hxTrans", PropValue::Int(55));
  a->SetProp("hxColor", PropValue::Int(0x123456));
  a->SetProp("hxDrawFx", PropValue::Int(260));
  anim->RebuildFrames();
  ASSERT_EQ(anim->FrameCount(), 7);

  // Frame 2 of key 0 (D = 5): left 0 -> 50 gives 20, scale 1 -> 2 gives 1.4.
  const FrameSprite& s = SpriteAt(2);
  EXPECT_EQ(s.picture, PictureOf(a));
  EXPECT_DOUBLE_EQ(s.scale, 1.4);
  EXPECT_DOUBLE_EQ(s.x, 20 + 5 * 1.4);
  EXPECT_DOUBLE_EQ(s.y, 8 + 5 * 1.4);
  EXPECT_DOUBLE_EQ(s.angle, 36);
  EXPECT_DOUBLE_EQ(s.scale_x, 1.8);
  EXPECT_DOUBLE_EQ(s.scale_y, 1);
  EXPECT_EQ(s.colour, 0xAF123456u);  // 255 + round(-200 / 5 * 2) = 175
  EXPECT_EQ(s.draw_fx, 260u);

  // The last key stands still without Rep ...
  for (int f : {5, 6}) {
    EXPECT_DOUBLE_EQ(SpriteAt(f).x, 50 + 10) << f;
    EXPECT_DOUBLE_EQ(SpriteAt(f).angle, 90) << f;
  }
  // ... and with Rep moves back towards the first key (D = 2).
  anim->rep = true;
  anim->RebuildFrames();
  EXPECT_DOUBLE_EQ(SpriteAt(6).scale, 1.5);
  EXPECT_DOUBLE_EQ(SpriteAt(6).x, 25 + 5 * 1.5);
  EXPECT_EQ(Alpha(SpriteAt(6)), 155);
}

TEST_F(AnimFramesTest, CounterpartsDecideWhichImagesShow) {
  TOxaAnKey* k0 = AddKey(2);
  TOxaAnKey* k1 = AddKey(0);
  AddSprite(k0, "", "red.png", 10, 0);         // no Id: unmoved
  AddSprite(k0, "GONE", "red.png", 0, 0);      // next key lacks it: hidden
  AddSprite(k0, "Twin", "red.png", 0, 0);      // first match in the next key wins
  AddSprite(k0, "LOST", "missing.png", 0, 0);  // no picture: no sprites
  AddSprite(k0, "NOPIC", "red.png", 0, 0);     // counterpart without picture
  AddSprite(k1, "TWIN", "red.png", 30, 0);
  AddSprite(k1, "twin", "red.png", 90, 0);
  AddSprite(k1, "nopic", "missing.png", 0, 0);
  anim->RebuildFrames();
  ASSERT_EQ(anim->FrameCount(), 4);
  for (int f = 0; f < 3; ++f) {
    ASSERT_EQ(SpritesIn(f), 2u) << f;
    EXPECT_DOUBLE_EQ(SpriteAt(f, 0).x, 15) << f;
    EXPECT_DOUBLE_EQ(SpriteAt(f, 1).x, 5 + 10 * f) << f;
  }
  // The last key without Rep: every image with a picture stands still.
  ASSERT_EQ(SpritesIn(3), 2u);
  EXPECT_DOUBLE_EQ(SpriteAt(3, 0).x, 35);
  EXPECT_DOUBLE_EQ(SpriteAt(3, 1).x, 95);
}

TEST_F(AnimFramesTest, PictureChangeShowsTheOldPictureUnmoved) {
  WritePicture("strip.png", Solid(40, 10, 0xFFFFFFFF));
  std::ofstream(folder / "strip.an") << "4\n1\n";
  TOxaAnKey* k0 = AddKey(3);
  TOxaAnKey* k1 = AddKey(0);
  TOxaImage* a = AddSprite(k0, "P", "red.png", 0, 0);
  a->SetProp("hxTrans", PropValue::Int(200));
  TOxaImage* b = AddSprite(k1, "P", "blue.png", 40, 0);
  b->SetProp("ScaleY", PropValue::Float(5));
  TOxaImage* c = AddSprite(k0, "F", "strip.png", 0, 0);
  c->SetProp("Anim", PropValue::Int(1));
  TOxaImage* d = AddSprite(k1, "F", "strip.png", 40, 0);
  d->SetProp("Anim", PropValue::Int(2));  // another frame counts as a change
  anim->RebuildFrames();
  for (int f = 0; f < 4; ++f) {
    ASSERT_EQ(SpritesIn(f), 2u);
    const FrameSprite& s = SpriteAt(f, 0);
    EXPECT_EQ(s.picture, PictureOf(a));
    EXPECT_DOUBLE_EQ(s.x, 5);
    EXPECT_EQ(s.colour, 0xC8FFFFFFu) << "A's own alpha, not interpolated";
    EXPECT_DOUBLE_EQ(s.scale_y, 1 + f) << "scaleY keeps its in-between value";
    EXPECT_EQ(SpriteAt(f, 1).pattern, 1);
    EXPECT_DOUBLE_EQ(SpriteAt(f, 1).x, 5);
  }
}

TEST_F(AnimFramesTest, CrossFadeSwapsPicturesOverTheKey) {
  TOxaAnKey* k0 = AddKey(4, true);
  TOxaAnKey* k1 = AddKey(0);
  TOxaImage* a = AddSprite(k0, "P", "red.png", 0, 0);
  TOxaImage* b = AddSprite(k1, "P", "blue.png", 60, 20);
  b->SetProp("Scale", PropValue::Float(2));
  b->SetProp("Angle", PropValue::Float(45));
  b->SetProp("hxColor", PropValue::Int(0x00FF00));
  b->SetProp("hxDrawFx", PropValue::Int(260));
  anim->RebuildFrames();
  // h = 2: the old picture goes 255 -> 223 -> 0, the new one 0 -> 223 -> 255.
  const int old_alpha[] = {255, 239, 223, 112, 0};
  const int new_alpha[] = {0, 112, 223, 239, 255};
  for (int k = 0; k < 5; ++k) {
    ASSERT_EQ(SpritesIn(k), 2u) << k;
    const FrameSprite& o = SpriteAt(k, 0);
    const FrameSprite& n = SpriteAt(k, 1);
    EXPECT_EQ(Alpha(o), old_alpha[k]) << k;
    EXPECT_EQ(Alpha(n), new_alpha[k]) << k;
    EXPECT_EQ(o.picture, PictureOf(a));
    EXPECT_DOUBLE_EQ(o.x, 5);
    EXPECT_EQ(n.picture, PictureOf(b));
    EXPECT_DOUBLE_EQ(n.x, 60 + 10 * 2);
    EXPECT_DOUBLE_EQ(n.y, 20 + 5 * 2);
    EXPECT_DOUBLE_EQ(n.scale, 2);
    EXPECT_DOUBLE_EQ(n.angle, 45);
    EXPECT_EQ(n.colour & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(n.draw_fx, 260u);
  }
  // Odd counts: h = 1.5, the half test is 3 div 2 = 1 < k.
  k0->SetCount(3);
  const int old3[] = {255, 234, 149, 0};
  const int new3[] = {0, 149, 234, 255};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Alpha(SpriteAt(k, 0)), old3[k]) << k;
    EXPECT_EQ(Alpha(SpriteAt(k, 1)), new3[k]) << k;
  }
}

// With no in-between frames there is nothing to fade over: the key's one
// frame shows its own picture, as without Morph.
TEST_F(AnimFramesTest, CrossFadingKeyWithoutInBetweensShowsItsOwnPicture) {
  TOxaAnKey* k0 = AddKey(0, true);
  TOxaAnKey* k1 = AddKey(0);
  TOxaImage* a = AddSprite(k0, "P", "red.png", 0, 0);
  AddSprite(k1, "P", "blue.png", 60, 0);
  anim->RebuildFrames();
  ASSERT_EQ(SpritesIn(0), 1u);
  EXPECT_EQ(SpriteAt(0).picture, PictureOf(a));
  EXPECT_EQ(Alpha(SpriteAt(0)), 255);
}

TEST(AnimDirections, PatternMinusOnePicksOneOfSixteenDirections) {
  const struct {
    long double anim_angle;
    double angle;
    int pattern_in;
    int pattern;
    double rest;
  } cases[] = {
      {0, 30, -1, 1, 7.5},
      {0, 359.96, -1, 15, 22.46},  // round(3599.6) = 3600, 3600 div 225 = 16, capped
      {0, 200000, -1, 0, 0},       // out of range counts as 0
      {0, -30, -1, 14, 15},        // 330 degrees
      {20, 10, -1, 1, 7.5},        // the animation's Angle counts
      {0, 720.0004, -1, 0, 0},     // thousandths first, then whole turns
      {0, 30, 3, 3, 30},           // other patterns keep their angle
  };
  for (const auto& c : cases) {
    FrameSprite s;
    s.pattern = c.pattern_in;
    s.angle = c.angle;
    ApplyDirection(s, c.anim_angle);
    EXPECT_EQ(s.pattern, c.pattern) << c.angle;
    EXPECT_NEAR(s.angle, c.rest, 1e-9) << c.angle;
  }
  FrameSprite nan_angle;
  nan_angle.pattern = -1;
  nan_angle.angle = std::nan("");
  ApplyDirection(nan_angle, 0);
  EXPECT_EQ(nan_angle.pattern, 0);
}

TEST_F(AnimFramesTest, DirectionPatternsApplyToEveryFrame) {
  anim->angle = 30;
  TOxaAnKey* k0 = AddKey(2);
  AddSprite(k0, "", "red.png")->SetProp("Anim", PropValue::Int(-1));
  anim->RebuildFrames();
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(SpriteAt(f).pattern, 1);
    EXPECT_DOUBLE_EQ(SpriteAt(f).angle, 7.5);
  }
}

class AnimSplineTest : public AnimTest {
 protected:
  // Keys of Count 4 with one image "A" at the given left edges.
  void Path(std::initializer_list<double> lefts) {
    anim->interpol = true;
    for (double left : lefts) path.push_back(AddSprite(AddKey(4), "A", "red.png", left, 0));
  }
  std::vector<TOxaImage*> path;
};

TEST_F(AnimSplineTest, PathPassesThroughTheKeysSmoothly) {
  Path({0, 100, 0});
  anim->RebuildFrames();
  ASSERT_EQ(anim->FrameCount(), 15);
  EXPECT_NEAR(SpriteAt(0).x, 5, 1e-9);
  EXPECT_NEAR(SpriteAt(5).x, 105, 1e-9);
  EXPECT_NEAR(SpriteAt(10).x, 5, 1e-9);
  // Three keys with parabolic ends: the parabola 105 - 4 (t - 5)^2, round
  // at the middle key where straight lines would make a corner (85), and
  // carried on past the last key.
  EXPECT_NEAR(SpriteAt(4).x, 101, 1e-9);
  EXPECT_NEAR(SpriteAt(6).x, 101, 1e-9);
  EXPECT_NEAR(SpriteAt(11).x, -39, 1e-9);
}

TEST_F(AnimSplineTest, TwoKeyPathContinuesBeyondTheLastKey) {
  Path({0, 50});
  anim->RebuildFrames();
  // Through (0, 5) and (5, 55): a straight line, carried on at frame 7.
  EXPECT_NEAR(SpriteAt(2).x, 25, 1e-9);
  EXPECT_NEAR(SpriteAt(7).x, 75, 1e-9);
}

TEST_F(AnimSplineTest, LinearWhereverTheSplineDoesNotApply) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"animation without Interpol", [this] { anim->interpol = false; }},
      {"images without Interpol",
       [this] {
         for (TOxaImage* image : path) image->interpol = false;
       }},
      // Counterparts match ignoring case, tracks only exactly: two tracks
      // of one point each, neither gets a spline.
      {"track Ids differ in case", [this] { path[1]->id = "a"; }},
      // One Id twice in a key gives two equal key times: no spline.
      {"Id twice in a key",
       [this] { AddSprite(static_cast<TOxaAnKey*>(path[1]->Parent()), "A", "red.png", 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    while (!anim->Children().empty()) TOxaElement::Destroy(anim->Children().back().get());
    path.clear();
    Path({0, 50});
    c.change();
    anim->RebuildFrames();
    EXPECT_NEAR(SpriteAt(2).x, 25, 1e-9);
    EXPECT_NEAR(SpriteAt(7).x, 55, 1e-9) << "last key stands still";
  }
}

TEST_F(AnimSplineTest, ScalesFollowTheSplineOnlyWithInterpolSc) {
  Path({0, 50, 0});
  path[1]->SetProp("Scale", PropValue::Float(3));
  anim->RebuildFrames();
  // Scale through (0, 1), (5, 3), (10, 1): 3 - 2 (t - 5)^2 / 25.
  EXPECT_NEAR(SpriteAt(2).scale, 3 - 2 * 9 / 25.0, 1e-9);
  path[0]->interpol_sc = false;
  anim->RebuildFrames();
  EXPECT_DOUBLE_EQ(SpriteAt(2).scale, 1.8) << "linear";
  // Centres 5, 50 + 5 x 3, 5: x = 65 - 60 (t - 5)^2 / 25 still.
  EXPECT_NEAR(SpriteAt(2).x, 65 - 60 * 9 / 25.0, 1e-9);
}

// Key times 0, 4 and 11 are uneven, so the path is no parabola: every frame,
// past the last key too, must sit on ALGLIB's own parabolically terminated
// cubic spline through the key values.
TEST_F(AnimSplineTest, PathMatchesAlglibsCubicSplineThroughTheKeys) {
  anim->interpol = true;
  const struct {
    int count;
    double left, top, scale, angle;
  } keys[] = {{3, 0, 0, 1, 0}, {6, 60, 30, 2, 90}, {4, 20, 80, 1.5, 45}};
  std::vector<double> times, xs, ys, scales, angles;
  double time = 0;
  for (const auto& k : keys) {
    TOxaImage* a = AddSprite(AddKey(k.count), "A", "red.png", k.left, k.top);
    a->SetProp("Scale", PropValue::Float(k.scale));
    a->SetProp("Angle", PropValue::Float(k.angle));
    a->interpol = a->interpol_sc = true;
    times.push_back(time);
    xs.push_back(k.left + k.scale * 10 / 2);  // centres of the 10 x 10 picture
    ys.push_back(k.top + k.scale * 10 / 2);
    scales.push_back(k.scale);
    angles.push_back(k.angle);
    time += k.count + 1;
  }
  anim->RebuildFrames();
  ASSERT_EQ(anim->FrameCount(), 16);

  auto spline = [&](const std::vector<double>& values) {
    alglib::real_1d_array t, v;
    t.setcontent(static_cast<alglib::ae_int_t>(times.size()), times.data());
    v.setcontent(static_cast<alglib::ae_int_t>(values.size()), values.data());
    alglib::spline1dinterpolant s;
    alglib::spline1dbuildcubic(t, v, t.length(), 0, 0.0, 0, 0.0, s);
    return s;
  };
  const alglib::spline1dinterpolant x = spline(xs), y = spline(ys), scale = spline(scales),
                                    angle = spline(angles);
  for (int f = 0; f < 16; ++f) {
    const FrameSprite& s = SpriteAt(f);
    EXPECT_NEAR(s.x, alglib::spline1dcalc(x, f), 1e-9) << f;
    EXPECT_NEAR(s.y, alglib::spline1dcalc(y, f), 1e-9) << f;
    EXPECT_NEAR(s.scale, alglib::spline1dcalc(scale, f), 1e-9) << f;
    EXPECT_NEAR(s.angle, alglib::spline1dcalc(angle, f), 1e-9) << f;
  }
  // Not a straight line between the keys: frame 2 lies off the chord.
  EXPECT_GT(std::abs(SpriteAt(2).x - (5 + (70 - 5) * 2 / 4.0)), 1);
}

TEST_F(AnimFramesTest, NothingIsBuiltWhileTheTreeLoads) {
  AddSprite(AddKey(2), "", "red.png");
  anim->RebuildFrames();
  root->bulk_load = true;
  AddKey(5);
  anim->RebuildFrames();
  EXPECT_EQ(anim->FrameCount(), 3);
  root->bulk_load = false;
  anim->Update();
  EXPECT_EQ(anim->FrameCount(), 9);
}

TEST_F(AnimFramesTest, GameFileAnimationBuildsOnInit) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(BuildGameFile(R"(TOxaDB {
    TOxaAnim {
      Key = 3
      Pos = 2
      TOxaAnKey {
        Count = 2
        TOxaImage {
          Id = "R"
          imImage = "red.png"
        }
      }
      TOxaAnKey {
        Count = 1
        TOxaImage {
          Id = "R"
          imImage = "red.png"
          rX = 20.0
        }
      }
    }
  })",
                            bytes, error))
      << error;
  root->LoadGameBytes(bytes);
  auto* loaded = dynamic_cast<TOxaAnim*>(root->Children().back().get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->FrameCount(), 0) << "not built while the file streams in";
  // Pos was written while there were no frames and Rep was not read yet.
  EXPECT_EQ(loaded->pos, -1);
  loaded->Init();
  ASSERT_EQ(loaded->FrameCount(), 5);
  EXPECT_DOUBLE_EQ(loaded->Frames()[1].at(0).x, 5 + 20.0 / 3);
}

TEST_F(AnimFramesTest, OversizedAnimationsStopAtTheBounds) {
  for (int i = 0; i < 5; ++i) AddKey(65535);
  anim->RebuildFrames();
  EXPECT_EQ(static_cast<size_t>(anim->FrameCount()), kMaxAnimFrames);

  // Together all animations stay within the scene's bound; a destroyed
  // animation gives its share back.
  std::vector<TOxaAnim*> more;
  const size_t fill = kMaxSceneAnimUnits / kMaxAnimFrames;
  for (size_t i = 0; i <= fill; ++i) {
    auto* other = Add<TOxaAnim>(root.get(), "TOxaAnim");
    for (int k = 0; k < 4; ++k) AddKey(65535, false, other);
    other->RebuildFrames();
    more.push_back(other);
  }
  EXPECT_EQ(static_cast<size_t>(more[fill - 2]->FrameCount()), kMaxAnimFrames);
  EXPECT_EQ(more[fill - 1]->FrameCount(), 0);
  EXPECT_EQ(more[fill]->FrameCount(), 0);
  // The bound is one game's: another game's animation gets its full share.
  TOxaDB other_game;
  auto* elsewhere = Add<TOxaAnim>(other_game.CreateChild("TOxaScreen"), "TOxaAnim");
  for (int k = 0; k < 4; ++k) AddKey(65535, false, elsewhere);
  elsewhere->RebuildFrames();
  EXPECT_EQ(static_cast<size_t>(elsewhere->FrameCount()), kMaxAnimFrames);
  TOxaElement::Destroy(more[0]);
  more[fill]->RebuildFrames();
  EXPECT_EQ(static_cast<size_t>(more[fill]->FrameCount()), kMaxAnimFrames);
}

}  // namespace
}  // namespace oxa::testing
