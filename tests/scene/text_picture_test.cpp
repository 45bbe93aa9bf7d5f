// A text drawn once into its picture and copied must look like the same
// text drawn glyph by glyph, also after anything it shows has changed: the
// picture may never go stale. The recording canvas draws glyphs directly
// unless it is told to hold pictures.
#include <cstdlib>
#include <utility>

#include "visible_fixture.h"

namespace oxa::testing {
namespace {

using Props = std::vector<std::pair<std::string, PropValue>>;

// Shadow and gradient give partly transparent pixels over a coloured
// background, where blending through a picture can round differently.
const Props kBase = {
    {"Font", PropValue::Str("block")},   {"rX", PropValue::Float(20)},
    {"rY", PropValue::Float(30)},        {"SizeX", PropValue::Int(200)},
    {"SizeY", PropValue::Int(80)},       {"EnEnter", PropValue::Int(1)},
    {"hxColor1", PropValue::Int(0xFFE080)}, {"hxColor2", PropValue::Int(0x4060FF)},
    {"hxTrans2", PropValue::Int(160)},   {"Shadow", PropValue::Int(1)},
    {"hxShadColor", PropValue::Int(0x102030)}, {"Text", PropValue::Str("HELLO\\nWORLD 42")},
};

// Within the documented blend rounding (3 per channel) everywhere.
constexpr int kBlendRounding = 3;

class TextPictureTest : public VisibleTest {
 protected:
  void SetUp() override {
    VisibleTest::SetUp();
    LoadBlockFont();
    AddImage(screen, "back.png", Solid(320, 240, 0xFF336699));
  }
  TOxaText* Make(const Props& props) {
    auto* text = Add<TOxaText>(screen, "TOxaText");
    for (const auto& [name, value] : props) text->SetProp(name, value);
    return text;
  }
  Bitmap Draw(bool pictures) {
    canvas->pictures = pictures;
    DrawScreen();
    return canvas->ReadFrame();
  }
  // The largest channel difference and whether any ink was drawn at all.
  static int LargestDifference(const Bitmap& a, const Bitmap& b) {
    int largest = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                      static_cast<int>((b.pixels[i] >> shift) & 0xFF);
        largest = std::max(largest, std::abs(d));
      }
    }
    return largest;
  }
  // Draws `props` + `change` through a picture made before the change, and
  // the same text fresh, glyph by glyph; both must agree.
  void ExpectPictureFollows(const Props& props, const Props& change, const std::string& what) {
    TOxaText* pictured = Make(props);
    const Bitmap before = Draw(true);
    for (const auto& [name, value] : change) pictured->SetProp(name, value);
    const Bitmap after = Draw(true);
    pictured->vis = false;
    Props final_props = props;
    final_props.insert(final_props.end(), change.begin(), change.end());
    TOxaText* direct = Make(final_props);
    const Bitmap expected = Draw(false);
    EXPECT_LE(LargestDifference(after, expected), kBlendRounding) << what;
    if (!change.empty()) {
      EXPECT_GT(LargestDifference(before, expected), 0) << what;
    }
    direct->vis = false;
  }
};

TEST_F(TextPictureTest, PictureMatchesTheGlyphsForEveryStyle) {
  const struct {
    const char* what;
    Props extra;
  } cases[] = {
      {"gradient and shadow", {}},
      {"emboss", {{"Shadow", PropValue::Int(0)}, {"Emboss", PropValue::Int(1)}}},
      {"scaled (filtered)", {{"Scale", PropValue::Float(1.5)}}},
      {"half-pixel position (filtered)", {{"rX", PropValue::Float(20.5)}}},
      {"right, bottom, interval",
       {{"PosHor", PropValue::Int(2)}, {"PosVert", PropValue::Int(2)},
        {"Interval", PropValue::Float(3)}}},
      {"colour codes", {{"Text", PropValue::Str("AB#$FFFF0000CD&$FF00FF00EF")}}},
      {"partly off the frame", {{"rX", PropValue::Float(-15)}, {"rY", PropValue::Float(-4)}}},
  };
  for (const auto& c : cases) {
    Props props = kBase;
    props.insert(props.end(), c.extra.begin(), c.extra.end());
    ExpectPictureFollows(props, {}, c.what);
  }
}

TEST_F(TextPictureTest, PictureIsDrawnAnewWhenAnythingItShowsChanges) {
  const struct {
    const char* what;
    Props change;
  } cases[] = {
      {"text", {{"Text", PropValue::Str("OTHER")}}},
      {"top colour", {{"hxColor1", PropValue::Int(0x00FF00)}}},
      {"bottom alpha", {{"hxTrans2", PropValue::Int(255)}}},
      {"shadow colour", {{"hxShadColor", PropValue::Int(0xFF0000)}}},
      {"shadow off", {{"Shadow", PropValue::Int(0)}}},
      {"emboss on", {{"Emboss", PropValue::Int(1)}}},
      {"scale", {{"Scale", PropValue::Float(2)}}},
      {"alignment", {{"PosHor", PropValue::Int(1)}}},
      {"box height under bottom alignment",
       {{"PosVert", PropValue::Int(2)}, {"SizeY", PropValue::Int(60)}}},
      {"interval", {{"Interval", PropValue::Float(7)}}},
      {"box width with wrapping", {{"AutoEnter", PropValue::Int(1)}, {"SizeX", PropValue::Int(50)}}},
      {"moved by whole pixels", {{"rX", PropValue::Float(41)}}},
      {"moved by half a pixel", {{"rY", PropValue::Float(30.5)}}},
  };
  for (const auto& c : cases) ExpectPictureFollows(kBase, c.change, c.what);
}

TEST_F(TextPictureTest, PictureSurvivesRebuiltTexturesAndFollowsAReloadedFont) {
  TOxaText* text = Make(kBase);
  Draw(true);
  canvas->RebuildTextures();
  const Bitmap rebuilt = Draw(true);
  // A mode switch reloads the fonts: the old glyph pictures are gone.
  fonts.RemoveAll();
  LoadBlockFont();
  const Bitmap reloaded = Draw(true);
  text->vis = false;
  Make(kBase);
  const Bitmap expected = Draw(false);
  EXPECT_LE(LargestDifference(rebuilt, expected), kBlendRounding);
  EXPECT_LE(LargestDifference(reloaded, expected), kBlendRounding);
}

}  // namespace
}  // namespace oxa::testing
