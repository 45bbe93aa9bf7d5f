// Blending: the three effects games use must follow their formulas; the
// rest map onto the nearest mode the software renderer has.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "canvas_fixture.h"
#include "platform/draw_fx_blend.h"

namespace oxa::testing {
namespace {

// SDL's software blitter blends in 8 bits with divide-by-256 shortcuts,
// which can land up to 3 steps from the exact value; a wrong formula lands
// far further away for the colours below.
constexpr double kBlendTolerance = 3.0;

double Reference(DrawFx fx, int src, int dst, int alpha) {
  switch (fx) {
    case kFxCopy:
      return src;
    case kFxBlend:
      return (src * alpha + dst * (255.0 - alpha)) / 255.0;
    default:
      return std::min(255.0, src * alpha / 255.0 + dst);
  }
}

enum class Source { kFill, kTextureAlpha, kTintAlpha };

void PrintTo(Source source, std::ostream* out) {
  const char* names[] = {"fill", "texture alpha", "tint alpha"};
  *out << names[static_cast<int>(source)];
}

struct EffectCase {
  DrawFx fx;
  Argb src;  // colour as it reaches the frame: texel x tint
  Argb dst;
};

const EffectCase kEffectCases[] = {
    {kFxCopy, 0x80C86432, 0xFF204080},  {kFxCopy, 0x00FFFFFF, 0xFF102030},
    {kFxBlend, 0x80C86432, 0xFF204080}, {kFxBlend, 0x00FFFFFF, 0xFF102030},
    {kFxBlend, 0xFFFF8000, 0xFF0000FF}, {kFxBlend, 0x40FFFFFF, 0xFF000000},
    {kFxBlend, 0xC0102030, 0xFFF0E0D0}, {kFxAdd, 0x80C86432, 0xFF204080},
    {kFxAdd, 0xFFC0C0C0, 0xFF808080},   {kFxAdd, 0x00FFFFFF, 0xFF102030},
    {kFxAdd, 0x40FF0000, 0xFF00FF00},
};

void PrintTo(const EffectCase& c, std::ostream* out) {
  *out << "fx " << c.fx << std::hex << " src " << c.src << " dst " << c.dst;
}

class DrawFxExactness : public CanvasTest,
                        public ::testing::WithParamInterface<std::tuple<EffectCase, Source>> {};

TEST_P(DrawFxExactness, MatchesReferenceFormula) {
  auto [c, source] = GetParam();
  canvas->Clear(c.dst);
  switch (source) {
    case Source::kFill:
      canvas->FillRect(8, 8, 8, 8, c.src, c.fx);
      break;
    case Source::kTextureAlpha:
      canvas->DrawPattern(AddPicture(SolidBitmap(8, 8, c.src)), 8, 8, 0, kWhite, c.fx);
      break;
    case Source::kTintAlpha:
      // Opaque texel, alpha and colour from the tint.
      canvas->DrawPattern(AddPicture(SolidBitmap(8, 8, c.src | 0xFF000000)), 8, 8, 0,
                          (c.src & 0xFF000000) | 0x00FFFFFF, c.fx);
      break;
  }
  Argb got = Pixel(11, 11);
  double tolerance = c.fx == kFxCopy ? 0 : kBlendTolerance;
  int alpha = Channel(c.src, 24);
  for (int shift : {16, 8, 0}) {
    double expected = Reference(c.fx, Channel(c.src, shift), Channel(c.dst, shift), alpha);
    EXPECT_NEAR(Channel(got, shift), expected, tolerance) << "channel shift " << shift;
  }
  EXPECT_EQ(Channel(got, 24), 255) << "frames stay opaque";
}

INSTANTIATE_TEST_SUITE_P(EffectsByColours, DrawFxExactness,
                         ::testing::Combine(::testing::ValuesIn(kEffectCases),
                                            ::testing::Values(Source::kFill, Source::kTextureAlpha,
                                                              Source::kTintAlpha)));

TEST_F(CanvasTest, TintMultipliesTextureColour) {
  canvas->DrawPattern(AddPicture(SolidBitmap(4, 4, 0xFFC86432)), 0, 0, 0, 0xFF808080, kFxCopy);
  Argb got = Pixel(1, 1);
  EXPECT_NEAR(Channel(got, 16), 200 * 128 / 255.0, 1);
  EXPECT_NEAR(Channel(got, 8), 100 * 128 / 255.0, 1);
  EXPECT_NEAR(Channel(got, 0), 50 * 128 / 255.0, 1);
}

TEST(DrawFxDecode, SplitsBytesIntoFactorsAndOperation) {
  BlendSpec copy = DecodeDrawFx(kFxCopy);
  EXPECT_EQ(copy.src, SDL_BLENDFACTOR_ONE);
  EXPECT_EQ(copy.dst, SDL_BLENDFACTOR_ZERO);
  EXPECT_EQ(copy.op, SDL_BLENDOPERATION_ADD);
  BlendSpec blend = DecodeDrawFx(kFxBlend);
  EXPECT_EQ(blend.src, SDL_BLENDFACTOR_SRC_ALPHA);
  EXPECT_EQ(blend.dst, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
  BlendSpec reverse = DecodeDrawFx(0x010908);  // dst colour, inv dst colour, reverse subtract
  EXPECT_EQ(reverse.src, SDL_BLENDFACTOR_DST_COLOR);
  EXPECT_EQ(reverse.dst, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR);
  EXPECT_EQ(reverse.op, SDL_BLENDOPERATION_REV_SUBTRACT);
  // The frame is opaque, so destination alpha factors are constants.
  BlendSpec dst_alpha = DecodeDrawFx(0x070A);
  EXPECT_EQ(dst_alpha.src, SDL_BLENDFACTOR_ZERO);
  EXPECT_EQ(dst_alpha.dst, SDL_BLENDFACTOR_ZERO);
  // Out-of-range codes fall back to an opaque copy with add.
  BlendSpec unknown = DecodeDrawFx(0x09FFFF);
  EXPECT_EQ(unknown.src, SDL_BLENDFACTOR_ONE);
  EXPECT_EQ(unknown.dst, SDL_BLENDFACTOR_ZERO);
  EXPECT_EQ(unknown.op, SDL_BLENDOPERATION_ADD);
}

struct NearestCase {
  DrawFx fx;
  SDL_BlendMode mode;
  bool draws;
};

class NearestPredefined : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestPredefined, PicksDocumentedMode) {
  PredefinedBlend got = NearestPredefinedBlend(DecodeDrawFx(GetParam().fx));
  EXPECT_EQ(got.draws, GetParam().draws);
  if (GetParam().draws) {
    EXPECT_EQ(got.mode, GetParam().mode);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NearestPredefined,
    ::testing::Values(NearestCase{kFxCopy, SDL_BLENDMODE_NONE, true},
                      NearestCase{kFxBlend, SDL_BLENDMODE_BLEND, true},
                      NearestCase{kFxAdd, SDL_BLENDMODE_ADD, true},
                      NearestCase{0x0101, SDL_BLENDMODE_ADD, true},      // one, one
                      NearestCase{0x0100, SDL_BLENDMODE_NONE, false},    // zero, one: no change
                      NearestCase{0x0008, SDL_BLENDMODE_MOD, true},      // dst colour, zero
                      NearestCase{0x0200, SDL_BLENDMODE_MOD, true},      // zero, src colour
                      NearestCase{0x0508, SDL_BLENDMODE_MUL, true},      // dst colour, inv src a
                      NearestCase{0x0501, SDL_BLENDMODE_BLEND, true},    // premultiplied
                      NearestCase{0x010101, SDL_BLENDMODE_MOD, true},    // reverse subtract
                      NearestCase{0x040101, SDL_BLENDMODE_ADD, true}));  // maximum

TEST_F(CanvasTest, EffectThatKeepsFrameDrawsNothing) {
  canvas->Clear(0xFF336699);
  canvas->FillRect(0, 0, 64, 64, kWhite, 0x0100);
  canvas->DrawPattern(AddPicture(SolidBitmap(8, 8, kWhite)), 0, 0, 0, kWhite, 0x0100);
  EXPECT_EQ(Pixel(4, 4), 0xFF336699u);
}

// The canvas skips alpha-0 draws the predicate names; SDL itself, given the
// mode the canvas would have set, must then leave every pixel as it was.
TEST_F(CanvasTest, SkippedZeroAlphaDrawsWouldNotHaveChangedTheFrame) {
  SDL_Renderer* renderer = canvas->NativeRenderer();
  const ImageId picture = AddPicture(SolidBitmap(8, 8, 0x00FFFFFF));
  SDL_Texture* texture = canvas->NativeTexture(picture, 0);
  const SDL_Rect rect{8, 8, 8, 8};
  int skipped = 0;
  for (DrawFx op = 0; op <= 4; ++op) {
    for (DrawFx dst = 0; dst <= 10; ++dst) {
      for (DrawFx src = 0; src <= 10; ++src) {
        const DrawFx fx = op << 16 | dst << 8 | src;
        const BlendSpec spec = DecodeDrawFx(fx);
        if (!KeepsFrameAtZeroAlpha(spec)) continue;
        ++skipped;
        const PredefinedBlend mode = NearestPredefinedBlend(spec);
        if (!mode.draws) continue;
        canvas->Clear(0xFF336699);
        SDL_SetRenderDrawBlendMode(renderer, mode.mode);
        SDL_SetRenderDrawColor(renderer, 0xC8, 0x64, 0x32, 0);
        SDL_RenderFillRect(renderer, &rect);
        SDL_SetTextureBlendMode(texture, mode.mode);
        SDL_RenderCopy(renderer, texture, nullptr, &rect);
        EXPECT_EQ(Pixel(11, 11), 0xFF336699u) << "fx " << std::hex << fx;
      }
    }
  }
  EXPECT_GT(skipped, 0);
  // Blending is among them, and a copy is not: it writes the colour.
  EXPECT_TRUE(KeepsFrameAtZeroAlpha(DecodeDrawFx(kFxBlend)));
  EXPECT_FALSE(KeepsFrameAtZeroAlpha(DecodeDrawFx(kFxCopy)));
  EXPECT_FALSE(KeepsFrameAtZeroAlpha(DecodeDrawFx(0x010104)));  // reverse subtract darkens
}

}  // namespace
}  // namespace oxa::testing
