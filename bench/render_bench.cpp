// Frame cost of the scene walk against the same drawing done by a bare
// loop of SDL calls on the same renderer. The scene: a full-screen
// background, 300 alpha-blended 64 x 64 images (every third turned and
// scaled) and 40 texts of 24 characters. Frames are drawn headless (SDL's
// software renderer); with a display (DISPLAY set, e.g. under Xvfb) the
// same scene is also drawn and presented in a real window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "media/font_list.h"
#include "media/font_record.h"
#include "media/image_manager.h"
#include "platform/game_path.h"
#include "platform/png_write.h"
#include "platform/sdl_canvas.h"
#include "scene/db.h"
#include "scene/image.h"
#include "scene/scene_frame.h"
#include "scene/screen.h"
#include "scene/text.h"

namespace {

using namespace oxa;

constexpr int kImages = 300;
constexpr int kTexts = 40;
constexpr int kSprite = 64;
const std::string kLine = "The quick brown fox 1234";

Bitmap SoftSprite() {
  Bitmap b;
  b.width = b.height = kSprite;
  b.pixels.resize(kSprite * kSprite);
  const float centre = (kSprite - 1) / 2.0f;
  for (int y = 0; y < kSprite; ++y) {
    for (int x = 0; x < kSprite; ++x) {
      const float d = std::hypot(x - centre, y - centre) / centre;
      const auto alpha = static_cast<Argb>(255 * std::fmax(0.0f, 1.0f - d * d));
      b.At(x, y) =
          alpha << 24 | static_cast<Argb>(x * 4) << 16 | static_cast<Argb>(y * 4) << 8 | 0x80;
    }
  }
  return b;
}

Bitmap Background() {
  Bitmap b;
  b.width = 1024;
  b.height = 768;
  b.pixels.resize(1024 * 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) b.At(x, y) = 0xFF000000u | (x / 4) << 16 | (y / 3) << 8 | 0x40;
  return b;
}

// Glyphs 8 x 16 with a solid body, characters 32..126.
std::vector<std::uint8_t> BenchFont() {
  std::vector<Bitmap> patterns;
  std::vector<GlyphSize> sizes;
  for (int c = 32; c <= 126; ++c) {
    Bitmap p;
    p.width = 8;
    p.height = 16;
    p.pixels.assign(8 * 16, c == ' ' ? 0x00FFFFFFu : 0xFFFFFFFFu);
    for (int y = 0; y < 16; ++y) p.At(7, y) = 0x00FFFFFF;
    patterns.push_back(p);
    sizes.push_back({8, 16});
  }
  return BuildFontRecord(32, 0, sizes, EncodeImageStream(patterns, 8, 16, kPixelFormatA8, 256));
}

// The scene, published through the services the elements draw through.
class BenchScene {
 public:
  explicit BenchScene(std::unique_ptr<SdlCanvas> canvas) : canvas_(std::move(canvas)) {
    folder_ =
        std::filesystem::temp_directory_path() / ("oxa_render_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    WritePng((folder_ / "back.png").string(), Background());
    WritePng((folder_ / "sprite.png").string(), SoftSprite());
    images_.SetCanvas(canvas_.get());
    images_.SetGameFolder(MakeGameFolder(folder_.string()));
    fonts_.SetCanvas(canvas_.get());
    fonts_.LoadFont("BENCH", BenchFont());
    root_ = std::make_unique<TOxaDB>();
    GameContext& context = root_->Context();
    context.canvas = canvas_.get();
    context.images = &images_;
    context.fonts = &fonts_;
    images_.SetLoadingModeQuery([] { return false; });
    auto* screen = static_cast<TOxaScreen*>(root_->CreateChild("TOxaScreen"));
    screen->SetProp("ImBack", PropValue::Str("back.png"));
    root_->globals.current_screen = screen;
    for (int i = 0; i < kImages; ++i) {
      auto* image = static_cast<TOxaImage*>(screen->CreateChild("TOxaImage"));
      image->SetProp("imImage", PropValue::Str("sprite.png"));
      image->SetPos((i * 97) % 960, (i * 61) % 704);
      if (i % 3 == 0) {
        image->SetProp("Angle", PropValue::Float(15 + i % 60));
        image->SetProp("Scale", PropValue::Float(1.25));
      }
    }
    for (int i = 0; i < kTexts; ++i) {
      auto* text = static_cast<TOxaText*>(screen->CreateChild("TOxaText"));
      text->SetPos(16 + (i % 4) * 250, 20 + (i / 4) * 70);
      text->SetProp("Font", PropValue::Str("BENCH"));
      text->SetProp("SizeX", PropValue::Int(240));
      text->SetProp("hxColor2", PropValue::Int(0xFFFFFF));
      text->SetProp("hxTrans2", PropValue::Int(255));
      text->SetProp("Text", PropValue::Str(kLine));
    }
    // The first frame loads the pictures.
    Frame();
  }
  ~BenchScene() {
    root_.reset();
    std::filesystem::remove_all(folder_);
  }

  void Frame() {
    canvas_->Clear(0);
    DrawSceneFrame(*root_);
  }
  SdlCanvas& Canvas() { return *canvas_; }
  TOxaScreen& Screen() { return *static_cast<TOxaScreen*>(root_->globals.current_screen); }

 private:
  std::unique_ptr<SdlCanvas> canvas_;
  std::filesystem::path folder_;
  ImageManager images_;
  FontList fonts_;
  std::unique_ptr<TOxaDB> root_;
};

// The same quads, computed once, drawn with plain SDL calls.
class BareLoop {
 public:
  explicit BareLoop(BenchScene& scene) : renderer_(scene.Canvas().NativeRenderer()) {
    TOxaScreen& screen = scene.Screen();
    background_ = scene.Canvas().NativeTexture(screen.background->Picture, 0);
    for (const auto& child : screen.Children()) {
      if (auto* image = dynamic_cast<TOxaImage*>(child.get())) {
        sprite_ = scene.Canvas().NativeTexture(image->picture->Picture, 0);
        const float w = static_cast<float>(image->DrawnWidth()),
                    h = static_cast<float>(image->DrawnHeight());
        quads_.push_back({{static_cast<float>(image->rx), static_cast<float>(image->ry), w, h},
                          image->angle_milli / 1000.0});
      } else if (auto* text = dynamic_cast<TOxaText*>(child.get())) {
        texts_.push_back({static_cast<float>(text->rx), static_cast<float>(text->ry),
                          static_cast<float>(kLineWidth), 16});
      }
    }
    text_ = PrerenderedLine(scene);
  }
  ~BareLoop() {
    if (text_) SDL_DestroyTexture(text_);
  }

  // Draws the background and the first `sprites` images (the upright ones
  // only unless `turned`) and `texts` texts; all of them by default.
  void Frame(size_t sprites = kImages, size_t texts = kTexts, bool turned = true) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(background_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, background_, &kScreen, &kScreen);
    SDL_SetTextureBlendMode(sprite_, SDL_BLENDMODE_BLEND);
    // The scale mode only changes between upright and turned quads.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_SetTextureScaleMode(sprite_, mode);
    for (const Quad& q : quads_) {
      if (!turned && q.degrees != 0) continue;
      if (sprites-- == 0) break;
      const SDL_ScaleMode wanted = q.degrees == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
      if (wanted != mode) SDL_SetTextureScaleMode(sprite_, mode = wanted);
      if (q.degrees == 0) {
        SDL_RenderCopyF(renderer_, sprite_, &kSpriteSource, &q.target);
      } else {
        SDL_RenderCopyExF(renderer_, sprite_, &kSpriteSource, &q.target, q.degrees, nullptr,
                          SDL_FLIP_NONE);
      }
    }
    // Every text shows the same line: one picture of it, copied per text.
    SDL_SetTextureBlendMode(text_, SDL_BLENDMODE_BLEND);
    for (const SDL_FRect& target : std::span(texts_).first(std::min(texts, texts_.size())))
      SDL_RenderCopyF(renderer_, text_, nullptr, &target);
  }

 private:
  // Patterns sit at the top-left of textures that may be larger.
  static constexpr SDL_Rect kSpriteSource{0, 0, kSprite, kSprite};
  static constexpr SDL_Rect kGlyphSource{0, 0, 8, 16};
  static constexpr SDL_Rect kScreen{0, 0, 1024, 768};
  struct Quad {
    SDL_FRect target;
    double degrees;
  };
  static constexpr int kLineWidth = 8 * 24;
  // The line drawn once, glyph by glyph, into a texture of its own (the
  // glyphs are opaque white or fully transparent, so no blending is needed).
  SDL_Texture* PrerenderedLine(BenchScene& scene) const {
    SdlCanvas& canvas = scene.Canvas();
    SDL_Texture* line = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, kLineWidth, 16);
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, line);
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (size_t i = 0; i < kLine.size(); ++i) {
      SDL_Texture* glyph = canvas.NativeTexture(canvas.FindImage("BENCH"), kLine[i] - 32);
      SDL_SetTextureBlendMode(glyph, SDL_BLENDMODE_NONE);
      const SDL_Rect to{static_cast<int>(8 * i), 0, 8, 16};
      SDL_RenderCopy(renderer_, glyph, &kGlyphSource, &to);
    }
    SDL_SetRenderTarget(renderer_, frame);
    return line;
  }

  SDL_Renderer* renderer_;
  SDL_Texture* background_ = nullptr;
  SDL_Texture* sprite_ = nullptr;
  SDL_Texture* text_ = nullptr;
  std::vector<Quad> quads_;
  std::vector<SDL_FRect> texts_;
};

// OXA_RENDER_BENCH_SHOTS=DIR writes one frame of each loop there, to check
// that both draw the same picture.
void MaybeShoot(SdlCanvas& canvas, const char* name) {
  if (const char* dir = std::getenv("OXA_RENDER_BENCH_SHOTS")) {
    WritePng(std::string(dir) + "/" + name + ".png", canvas.ReadFrame());
  }
}

void BM_SceneHeadless(benchmark::State& state) {
  BenchScene scene(CreateOffscreenCanvas());
  scene.Frame();
  MaybeShoot(scene.Canvas(), "scene");
  for (auto _ : state) {
    scene.Frame();
    scene.Canvas().Present();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneHeadless)->Unit(benchmark::kMillisecond);

void BM_BareSdlHeadless(benchmark::State& state) {
  BenchScene scene(CreateOffscreenCanvas());
  BareLoop bare(scene);
  bare.Frame();
  MaybeShoot(scene.Canvas(), "bare");
  for (auto _ : state) {
    bare.Frame();
    scene.Canvas().Present();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSdlHeadless)->Unit(benchmark::kMillisecond);

// The yardstick for the bundled game's scenes (bench/scene_ticks.sh): the
// cheapest loop that puts a picture of that kind on screen, one opaque
// full-screen texture, 50 alpha-blended 64 x 64 sprites and 10 lines of
// pre-rendered text, on the software renderer as --headless draws.
void BM_BareSceneYardstick(benchmark::State& state) {
  BenchScene scene(CreateOffscreenCanvas());
  BareLoop bare(scene);
  for (auto _ : state) {
    bare.Frame(50, 10, false);
    scene.Canvas().Present();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSceneYardstick)->Unit(benchmark::kMillisecond);

// The scene walk alone: everything the scene does per frame except what
// the renderer does with the calls (a clip rectangle that is empty makes
// the canvas drop every draw before it reaches SDL).
void BM_SceneWalkOnly(benchmark::State& state) {
  BenchScene scene(CreateOffscreenCanvas());
  scene.Canvas().SetClipRect({0, 0, 0, 0});
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneWalkOnly)->Unit(benchmark::kMicrosecond);

// A real window (needs a display); frames per second are items per second.
struct Window {
  SDL_Window* window = nullptr;
  Window() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      window = SDL_CreateWindow("render_bench", 0, 0, 1024, 768, SDL_WINDOW_SHOWN);
    }
  }
  ~Window() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void BM_SceneWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  Window w;
  std::unique_ptr<SdlCanvas> canvas = w.window ? CreateWindowCanvas(w.window) : nullptr;
  if (!canvas) {
    state.SkipWithError("no window");
    return;
  }
  BenchScene scene(std::move(canvas));
  for (auto _ : state) {
    scene.Frame();
    // The same frame each time would be dropped as the one on screen; the
    // drawing is what is measured here.
    scene.Canvas().ForgetShownFrame();
    scene.Canvas().Present();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareSdlWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  Window w;
  std::unique_ptr<SdlCanvas> canvas = w.window ? CreateWindowCanvas(w.window) : nullptr;
  if (!canvas) {
    state.SkipWithError("no window");
    return;
  }
  BenchScene scene(std::move(canvas));
  BareLoop bare(scene);
  for (auto _ : state) {
    bare.Frame();
    scene.Canvas().Present();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSdlWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
