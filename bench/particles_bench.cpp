// Five full particle systems (5000 live particles each), the most a busy
// screen shows: the update per particle, and the drawing on the offscreen
// canvas against a bare batched SDL_RenderGeometry call of the same quads
// on the same renderer. Goals: update at most 50 ns per particle, drawing
// at most 1.2 times the bare call, no allocation while drawing.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "particles/particle_system.h"
#include "platform/sdl_canvas.h"
#include "platform/random_generator.h"

// Every allocation of the program is counted, so that a drawing loop can
// show it allocates nothing.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC cannot see that the replaced operator new below is malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kSystems = 5;
constexpr int kDot = 16;         // pattern side
constexpr int kDotTexture = 18;  // texture side, as pictures are padded

oxa::Bitmap SoftDot() {
  oxa::Bitmap dot;
  dot.width = dot.height = kDot;
  dot.pixels.resize(static_cast<size_t>(kDot) * kDot);
  const float centre = (kDot - 1) / 2.0f;
  for (int y = 0; y < kDot; ++y) {
    for (int x = 0; x < kDot; ++x) {
      const float d = std::hypot(x - centre, y - centre) / centre;
      const auto alpha = static_cast<oxa::Argb>(255 * std::fmax(0.0f, 1.0f - d));
      dot.At(x, y) = alpha << 24 | 0xFFFFFF;
    }
  }
  return dot;
}

// A busy effect: sparks spraying from the system with every per-particle
// rule in play, emitting enough to keep all 5000 slots full.
oxa::ParticleParams Sparks() {
  oxa::ParticleParams p;
  p.end_frame = -1;
  p.draw_fx = oxa::kFxAdd;
  p.emission_rate = 20000;
  p.emission_duration = 1e9f;
  p.life_a = 2;
  p.life_b = 4;
  p.spread = 6.28f;
  p.speed_a = 20;
  p.speed_b = 200;
  p.gravity_a = 1;
  p.gravity_b = 5;
  p.radial_a = -2;
  p.radial_b = 2;
  p.tangential_a = -3;
  p.tangential_b = 3;
  p.size_start = 0.5f;
  p.size_mid = 1.5f;
  p.size_end = 0.2f;
  p.size_variation = 0.5f;
  p.spin_mid = 3;
  p.spin_end = 6;
  p.colour_start = 0xFFFFFF80;
  p.colour_mid = 0xC0FF8000;
  p.colour_end = 0x00FF0000;
  p.colour_variation = 0.3f;
  p.alpha_variation = 0.3f;
  p.mid_life_fraction = 0.4f;
  return p;
}

// The canvas with the particle texture and five full systems spread over it.
struct Scene {
  Scene() : canvas(oxa::CreateOffscreenCanvas()) {
    random.SetSeed(1);
    dot = canvas->AddImage("particles.bmp");
    canvas->LoadImage(dot, SoftDot(), kDot, kDot, kDotTexture, kDotTexture);
    canvas->SetAntialias(true);
    const float places[kSystems][2] = {{200, 200}, {824, 200}, {512, 384}, {200, 568}, {824, 568}};
    for (const auto& place : places) {
      systems.emplace_back(dot, random);
      oxa::TXParticleSystem& s = systems.back();
      s.params = Sparks();
      s.MoveTo(place[0], place[1]);
      s.StartEmission();
      while (s.Count() < s.Capacity()) s.Update(1.0f / 30);
    }
  }
  int Live() const {
    int n = 0;
    for (const auto& s : systems) n += s.Count();
    return n;
  }
  void Draw() {
    for (const auto& s : systems) s.Render(*canvas, 0, 0, 0xFFFFFFFF);
  }

  std::unique_ptr<oxa::SdlCanvas> canvas;
  oxa::ImageId dot = oxa::kNoImage;
  oxa::RandomGenerator random;  // before the systems, which draw from it
  std::vector<oxa::TXParticleSystem> systems;
};

// The same quads as the systems draw, built once, drawn with nothing but
// SDL_RenderGeometry: what drawing costs the renderer itself.
struct BareQuads {
  explicit BareQuads(const Scene& scene) {
    const float half = kDot / 2.0f, uv = static_cast<float>(kDot) / kDotTexture;
    for (const auto& s : scene.systems) {
      std::vector<SDL_Vertex>& v = vertices.emplace_back();
      for (const oxa::Particle& p : s.Particles()) {
        // The systems leave out particles wholly off the frame; so does this.
        const float reach = kDot * p.size;
        if (p.position.x + reach < 0 || p.position.y + reach < 0 ||
            p.position.x - reach > scene.canvas->Width() ||
            p.position.y - reach > scene.canvas->Height()) {
          continue;
        }
        const float c = std::cos(p.spin) * p.size * half, n = std::sin(p.spin) * p.size * half;
        auto channel = [&](int i) { return static_cast<Uint8>(std::nearbyint(p.colour.c[i])); };
        const SDL_Color tint{channel(2), channel(1), channel(0), channel(3)};
        const float x = p.position.x, y = p.position.y;
        v.push_back({{x - c + n, y - n - c}, tint, {0, 0}});
        v.push_back({{x + c + n, y + n - c}, tint, {uv, 0}});
        v.push_back({{x + c - n, y + n + c}, tint, {uv, uv}});
        v.push_back({{x - c - n, y - n + c}, tint, {0, uv}});
      }
    }
    for (int k = 0; k < oxa::kParticleCapacity; ++k) {
      for (int offset : {0, 1, 2, 0, 2, 3}) indices.push_back(4 * k + offset);
    }
    renderer = scene.canvas->NativeRenderer();
    texture = scene.canvas->NativeTexture(scene.dot, 0);
    // The state the canvas sets for additive particles, set once here.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  void Draw() const {
    for (const auto& v : vertices) {
      SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                         static_cast<int>(v.size() / 4 * 6));
    }
  }

  std::vector<std::vector<SDL_Vertex>> vertices;
  std::vector<int> indices;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

// CPU time of this process: the machine is shared, wall time is not ours.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_UpdateFiveSystems(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    for (auto& s : scene.systems) s.Update(1.0f / 30);
    benchmark::ClobberMemory();
  }
  const double particles = static_cast<double>(state.iterations()) * scene.Live();
  state.counters["per_particle"] =
      benchmark::Counter(particles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["live"] = scene.Live();
}
BENCHMARK(BM_UpdateFiveSystems)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_DrawFiveSystems(benchmark::State& state) {
  Scene scene;
  scene.Draw();  // the scratch buffers reach their size
  const long before = g_allocations.load();
  for (auto _ : state) scene.Draw();
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(scene.canvas->ReadFrame().pixels.data());
}
BENCHMARK(BM_DrawFiveSystems)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_DrawFiveSystemsBare(benchmark::State& state) {
  Scene scene;
  const BareQuads bare(scene);
  for (auto _ : state) bare.Draw();
}
BENCHMARK(BM_DrawFiveSystemsBare)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Both drawings alternately in one loop, so that both see the same load
// and caches: the ratio is the overhead of the particle drawing path.
void BM_DrawOverhead(benchmark::State& state) {
  Scene scene;
  const BareQuads bare(scene);
  scene.Draw();
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    scene.Draw();
    const double t1 = CpuSeconds();
    bare.Draw();
    const double t2 = CpuSeconds();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["bare_ms"] = theirs / n * 1e3;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_DrawOverhead)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
