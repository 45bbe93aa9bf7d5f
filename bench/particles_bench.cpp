// Cost of one tick of a full particle system: update and draw 5000 live
// particles on the offscreen canvas.
#include <benchmark/benchmark.h>

#include <cmath>

#include "particles/particle_system.h"
#include "platform/sdl_canvas.h"
#include "script/random_gen.h"

namespace {

oxa::Bitmap SoftDot(int size) {
  oxa::Bitmap dot;
  dot.width = dot.height = size;
  dot.pixels.resize(static_cast<size_t>(size) * size);
  const float centre = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - centre, y - centre) / centre;
      const auto alpha = static_cast<oxa::Argb>(255 * std::fmax(0.0f, 1.0f - d));
      dot.At(x, y) = alpha << 24 | 0xFFFFFF;
    }
  }
  return dot;
}

// A busy effect: sparks spraying from the centre of the screen with every
// per-particle rule in play, emitting enough to keep all 5000 slots full.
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

void BM_FullSystemTick(benchmark::State& state) {
  oxa::SetRandomSeed(1);
  auto canvas = oxa::CreateOffscreenCanvas();
  const oxa::ImageId dot = canvas->AddImage("particles.bmp");
  canvas->LoadImage(dot, SoftDot(16), 16, 16, 18, 18);
  canvas->SetAntialias(true);
  oxa::TXParticleSystem system(dot);
  system.params = Sparks();
  system.MoveTo(512, 384);
  system.StartEmission();
  while (system.Count() < system.Capacity()) system.Update(1.0f / 30);

  long drawn = 0;
  for (auto _ : state) {
    system.Update(1.0f / 30);
    canvas->Clear(0xFF000000);
    system.Render(*canvas, 0, 0, 0xFFFFFFFF);
    drawn += system.Count();
  }
  benchmark::DoNotOptimize(canvas->ReadFrame().pixels.data());
  state.SetItemsProcessed(drawn);
  state.counters["live"] = system.Count();
}
BENCHMARK(BM_FullSystemTick)->Unit(benchmark::kMillisecond);

// The update alone, to separate simulation from drawing.
void BM_FullSystemUpdate(benchmark::State& state) {
  oxa::SetRandomSeed(1);
  oxa::TXParticleSystem system(oxa::kNoImage);
  system.params = Sparks();
  system.StartEmission();
  while (system.Count() < system.Capacity()) system.Update(1.0f / 30);
  for (auto _ : state) {
    system.Update(1.0f / 30);
    benchmark::DoNotOptimize(system.Particles().data());
  }
  state.SetItemsProcessed(state.iterations() * system.Capacity());
}
BENCHMARK(BM_FullSystemUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
