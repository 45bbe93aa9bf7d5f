// Frame cost of particle-like drawing on the offscreen canvas: 2000
// rotated, scaled, tinted patterns per frame, as a busy effect draws them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/sdl_canvas.h"

namespace {

// Builds a size x size white pattern whose alpha falls linearly with distance from the middle and
// is 0 from distance centre outward; size 32 gives centre 15.5.
oxa::Bitmap SoftDot(int size) {
  oxa::Bitmap dot;
  dot.width = dot.height = size;
  dot.pixels.resize(static_cast<size_t>(size) * size);
  float centre = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x - centre, y - centre) / centre;
      auto alpha = static_cast<oxa::Argb>(255 * std::fmax(0.0f, 1.0f - d));
      dot.At(x, y) = alpha << 24 | 0xFFFFFF;
    }
  }
  return dot;
}

void BM_RotatedPatterns(benchmark::State& state) {
  auto canvas = oxa::CreateOffscreenCanvas();
  oxa::ImageId dot = canvas->AddImage("dot");
  canvas->LoadImage(dot, SoftDot(32), 32, 32, 34, 34);
  // Arg(0) and Arg(1) run the benchmark once without antialiasing and once with it.
  canvas->SetAntialias(state.range(0) != 0);
  const int count = 2000;
  for (auto _ : state) {
    canvas->Clear(0xFF000000);
    for (int i = 0; i < count; ++i) {
      // For example, i = 30 gives x = 1110 % 1024 = 86 and y = 2730 % 768 = 426.
      float x = static_cast<float>((i * 37) % 1024), y = static_cast<float>((i * 91) % 768);
      // Half alpha; the multiply wraps in unsigned arithmetic and only the low 24 bits are kept as
      // colour.
      oxa::Argb colour = 0x80000000 | static_cast<oxa::Argb>(i * 2654435761u & 0xFFFFFF);
      // Scale cycles through 0.5, 0.75, 1.0, 1.25 and 1.5.
      canvas->DrawRotated(dot, x, y, i * 0.01f, 0.5f + (i % 5) * 0.25f, 0, colour, oxa::kFxAdd);
    }
    benchmark::DoNotOptimize(canvas->ReadFrame().pixels.data());
  }
  // Items are patterns drawn: 2000 per iteration.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RotatedPatterns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
