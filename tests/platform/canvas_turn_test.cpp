// Quarter and half turns of pictures: the canvas copies a turned texture
// instead of rotating, and must land on exactly the pixels SDL's own
// rotating copy gives.
#include <cmath>
#include <numbers>
#include <ostream>

#include "canvas_fixture.h"
#include "platform/draw_fx_blend.h"
#include "platform/right_angle_turn.h"

namespace oxa::testing {
namespace {

// Every pixel different, alpha varying, so that any shift, mirror or
// blending change shows.
Bitmap Speckled(int w, int h) {
  Bitmap bitmap = SolidBitmap(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Argb alpha = (x + y) % 3 == 0 ? 0xFF : 0x30 + 0x11 * ((x * 5 + y) % 12);
      bitmap.At(x, y) = alpha << 24 | (x * 29 % 256) << 16 | (y * 37 % 256) << 8 | (x * y % 256);
    }
  }
  return bitmap;
}

struct TurnCase {
  int w, h;      // pattern size
  float x, y;    // top-left of the upright target
  int quarters;  // clockwise, may be negative or more than a turn
  DrawFx fx;
  Argb tint;
  bool antialias;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
  *out << c.w << "x" << c.h << " at " << c.x << "," << c.y << " turned " << c.quarters << "/4 fx "
       << c.fx << " tint " << std::hex << c.tint << (c.antialias ? " smooth" : "");
}

class QuarterTurnedCopy : public CanvasTest, public ::testing::WithParamInterface<TurnCase> {
 protected:
  // What SDL's rotating copy of the same texture with the same settings
  // draws, with the angle exact.
  Bitmap Reference(ImageId id, const TurnCase& c, SDL_Rect source) {
    canvas->Clear(0xFF203040);
    SDL_Texture* texture = canvas->NativeTexture(id, 0);
    SDL_SetTextureBlendMode(texture, NearestPredefinedBlend(DecodeDrawFx(c.fx)).mode);
    SDL_SetTextureScaleMode(texture, c.antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, c.tint >> 16 & 0xFF, c.tint >> 8 & 0xFF, c.tint & 0xFF);
    SDL_SetTextureAlphaMod(texture, c.tint >> 24);
    const SDL_FRect target{c.x, c.y, static_cast<float>(source.w), static_cast<float>(source.h)};
    SDL_RenderCopyExF(canvas->NativeRenderer(), texture, &source, &target, 90.0 * c.quarters,
                      nullptr, SDL_FLIP_NONE);
    return canvas->ReadFrame();
  }
};

TEST_P(QuarterTurnedCopy, MatchesSdlRotation) {
  const TurnCase c = GetParam();
  // A spare column and row around the pattern, as textures have.
  const ImageId id = AddPicture(Speckled(c.w, c.h), c.w + 1, c.h + 1);
  canvas->SetAntialias(c.antialias);
  const Bitmap whole = Reference(id, c, {0, 0, c.w, c.h});
  canvas->Clear(0xFF203040);
  const float radians = c.quarters * std::numbers::pi_v<float> / 2;
  canvas->DrawRotated(id, c.x + c.w / 2.0f, c.y + c.h / 2.0f, radians, 1, 0, c.tint, c.fx);
  EXPECT_EQ(canvas->ReadFrame().pixels, whole.pixels) << "whole pattern";

  // A part of the pattern through the quad call, its corners turned exactly.
  const SDL_Rect part{1, 1, c.w - 2, c.h - 2};
  const Bitmap reference = Reference(id, c, part);
  canvas->Clear(0xFF203040);
  const double cx = c.x + part.w / 2.0, cy = c.y + part.h / 2.0;
  const double turn = c.quarters * std::numbers::pi / 2;
  const double cs = std::round(std::cos(turn)), sn = std::round(std::sin(turn));
  const double local[4][2] = {{-part.w / 2.0, -part.h / 2.0},
                              {part.w / 2.0, -part.h / 2.0},
                              {part.w / 2.0, part.h / 2.0},
                              {-part.w / 2.0, part.h / 2.0}};
  PointF corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = {static_cast<float>(cx + local[i][0] * cs - local[i][1] * sn),
                  static_cast<float>(cy + local[i][0] * sn + local[i][1] * cs)};
  }
  const Argb tints[4] = {c.tint, c.tint, c.tint, c.tint};
  canvas->DrawQuad(id, corners, tints, 0, {1, 1, static_cast<float>(part.w),
                                           static_cast<float>(part.h)}, c.fx);
  EXPECT_EQ(canvas->ReadFrame().pixels, reference.pixels) << "part through a quad";
}

INSTANTIATE_TEST_SUITE_P(
    SizesPlacesAndEffects, QuarterTurnedCopy,
    ::testing::Values(TurnCase{9, 9, 20, 20, 1, kFxBlend, kWhite, false},
                      TurnCase{9, 9, 20, 20, 2, kFxBlend, kWhite, false},
                      TurnCase{9, 9, 20, 20, 3, kFxBlend, kWhite, false},
                      TurnCase{9, 9, 20, 20, -1, kFxBlend, kWhite, false},
                      TurnCase{9, 9, 20, 20, 5, kFxBlend, kWhite, false},
                      TurnCase{10, 10, 20.5f, 7.25f, 1, kFxBlend, kWhite, false},
                      TurnCase{10, 10, 20.75f, 7.5f, 3, kFxCopy, kWhite, false},
                      TurnCase{11, 11, -4.5f, 58.5f, 1, kFxBlend, 0x80FF8040, false},
                      TurnCase{11, 11, 57, -3, 3, kFxAdd, 0xC0FFFFFF, false},
                      TurnCase{12, 12, 30, 30, 1, kFxBlend, kWhite, true},
                      // Half turns of any shape (other quarter turns of
                      // non-squares take SDL's own rotation).
                      TurnCase{13, 6, 20.5f, 20.5f, 2, kFxBlend, 0xA0FFFFFF, false},
                      TurnCase{6, 11, -2, 60, 2, kFxCopy, kWhite, true}));

TEST(QuarterTurns, CountsClockwiseQuartersOfRightAnglesOnly) {
  EXPECT_EQ(QuarterTurns(90), 1);
  EXPECT_EQ(QuarterTurns(180), 2);
  EXPECT_EQ(QuarterTurns(-90), 3);
  EXPECT_EQ(QuarterTurns(450.00001), 1);
  EXPECT_EQ(QuarterTurns(std::numbers::pi_v<float> / 2 * 180 / std::numbers::pi), 1);
  for (double upright_or_other : {0.0, 360.0, -720.0, 45.0, 90.01, std::nan("")}) {
    EXPECT_FALSE(QuarterTurns(upright_or_other)) << upright_or_other;
  }
}

}  // namespace
}  // namespace oxa::testing
