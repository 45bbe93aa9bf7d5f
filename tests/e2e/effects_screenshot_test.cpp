// One frame of the real player showing a particle effect, an animation in
// the middle of a cross-fade and stars on two layers; the docs keep a copy
// as docs/screenshots/effects.png.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../particles/effect_bytes.h"
#include "scripted_game.h"

namespace oxa {
namespace {

using testing::GameWith;
using testing::kFirstShowTick;
using testing::Rgb;
using testing::ScriptedGame;

// A top-down 32-bit BMP with alpha (the player reads particles.bmp as BMP).
std::string Bmp32(const Bitmap& b) {
  std::string out = "BM";
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto pixels = static_cast<std::uint32_t>(b.width * b.height * 4);
  put32(54 + pixels);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(b.width));
  put32(static_cast<std::uint32_t>(-b.height));  // rows top-down
  put32(1 | 32u << 16);                          // one plane, 32 bits
  for (std::uint32_t v : {0u, pixels, 2835u, 2835u, 0u, 0u}) put32(v);
  for (Argb p : b.pixels) put32(p);
  return out;
}

// Three 16 x 16 patterns: a soft white dot, a solid white square, the dot.
Bitmap ParticlePatterns() {
  Bitmap b;
  b.width = 48;
  b.height = 16;
  b.pixels.assign(48 * 16, 0xFFFFFFFFu);
  for (int pattern : {0, 2}) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const double d = std::hypot(x - 7.5, y - 7.5) / 8;
        const auto alpha = static_cast<Argb>(255 * std::max(0.0, 1 - d));
        b.At(pattern * 16 + x, y) = alpha << 24 | 0xFFFFFF;
      }
    }
  }
  return b;
}

// Orange sparks turning yellow, then fading out, sprayed in every direction.
ParticleParams Sparks() {
  ParticleParams p;
  p.end_frame = -1;
  p.draw_fx = kFxAdd;
  p.emission_rate = 400;
  p.emission_duration = 100;
  p.life_a = 1;
  p.life_b = 2;
  p.spread = 6.28f;
  p.speed_a = 30;
  p.speed_b = 140;
  p.gravity_a = 2;
  p.gravity_b = 6;
  p.size_start = 0.8f;
  p.size_mid = 1.6f;
  p.size_end = 0.4f;
  p.spin_mid = 2;
  p.colour_start = 0xFFFF8000;
  p.colour_mid = 0xFFFFFF40;
  p.colour_end = 0x00FF2000;
  p.mid_life_fraction = 0.5f;
  return p;
}

Bitmap Solid(int w, int h, Argb colour) {
  return Bitmap::Filled(w, h, colour);
}

class EffectsScreenshot : public ScriptedGame {};

TEST_F(EffectsScreenshot, EffectCrossFadeAndStarsOnTwoLayers) {
  File("particles.bmp", Bmp32(ParticlePatterns()));
  File("particles.an", "3\r\n1\r\n");
  const std::vector<std::uint8_t> sparks = testing::EncodeParams(Sparks());
  File("sparks.eff", std::string(sparks.begin(), sparks.end()));
  ASSERT_TRUE(WritePng((dir_ / "red.png").string(), Solid(120, 120, 0xFFFF0000)));
  ASSERT_TRUE(WritePng((dir_ / "blue.png").string(), Solid(120, 120, 0xFF0000FF)));

  // The animation fades red into blue over key 0 (Count 4): frame 2 shows
  // both at alpha 223, blue (offset) over red. The layer-5 star sits on the grey
  // layer-5 shape and under the green layer-6 one; the layer-1000 star is
  // on top of everything.
  const std::string game = GameWith("", R"(    exShow = <<END
      SELF.FADE.POS := 2;
      AddStar(0, 500, 560, 3, 0, 0, 0, 0, 1, '$FF00FF', 5, 1);
      AddStar(0, 640, 560, 3, 0, 0, 0, 0, 1, '$FFFF00', 1000, 1);
    END
    TOxaEffect {
      Id = "SPARKS"
      EffectFN = "sparks.eff"
      DAnim = 1.0
      Active = true
      X = 780
      Y = 220
    }
    TOxaAnim {
      Id = "FADE"
      ShowAn = true
      X = 140
      Y = 160
      TOxaAnKey {
        Count = 4
        Morph = true
        TOxaImage {
          Id = "P"
          imImage = "red.png"
        }
      }
      TOxaAnKey {
        TOxaImage {
          Id = "P"
          imImage = "blue.png"
          rX = 60.0
          rY = 40.0
        }
      }
    }
    TOxaShape {
      Order = 5
      rX = 440.0
      rY = 500.0
      SizeX = 120
      SizeY = 120
      hxColor = 0x808080
    }
    TOxaShape {
      Order = 6
      rX = 510.0
      rY = 500.0
      SizeX = 160
      SizeY = 120
      hxColor = 0x00A000
    }
)");
  const int tick = kFirstShowTick + 20;
  const std::string shot = (dir_ / "shot.png").string();
  ASSERT_EQ(Play(game, std::to_string(tick) + " shot " + shot + "\n", tick + 2), 0);
  Bitmap b;
  ASSERT_TRUE(ReadPng(shot, b));
  EXPECT_EQ(ErrorLog(), "");

  // Sparks around their emitter, nothing far below it.
  int lit = 0;
  for (int y = 120; y < 320; ++y) {
    for (int x = 680; x < 880; ++x) lit += (Rgb(b, x, y) >> 16) > 0x40 ? 1 : 0;
  }
  EXPECT_GT(lit, 500) << "lit pixels around the emitter";
  EXPECT_EQ(Rgb(b, 780, 700), 0u);

  // Mid-fade, both pictures at alpha 223: red alone, blue alone, and blue
  // over red where they overlap.
  const struct {
    int x, y, red, blue;
  } fade[] = {{150, 170, 223, 0}, {300, 300, 0, 223}, {230, 250, 28, 223}};
  for (const auto& f : fade) {
    const Argb c = Rgb(b, f.x, f.y);
    EXPECT_NEAR(static_cast<int>(c >> 16), f.red, 6) << f.x << "," << f.y;
    EXPECT_EQ((c >> 8) & 0xFF, 0u) << f.x << "," << f.y;
    EXPECT_NEAR(static_cast<int>(c & 0xFF), f.blue, 6) << f.x << "," << f.y;
  }

  // Stars: 48 x 48 squares. Layer 5 over its shape, under layer 6 ...
  EXPECT_EQ(Rgb(b, 490, 560), 0xFF00FFu);
  EXPECT_EQ(Rgb(b, 450, 560), 0x808080u);
  EXPECT_EQ(Rgb(b, 515, 560), 0x00A000u);
  // ... and layer 1000 over layer 6.
  EXPECT_EQ(Rgb(b, 640, 560), 0xFFFF00u);
  EXPECT_EQ(Rgb(b, 600, 560), 0x00A000u);

  // OXA_SCREENSHOT_DIR=docs/screenshots refreshes the copy in the docs.
  if (const char* keep = std::getenv("OXA_SCREENSHOT_DIR")) {
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / "effects.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace oxa
