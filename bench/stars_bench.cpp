// Cost of the star field per tick and per frame: a full pool of 5001 stars
// advanced once, and drawn on one layer out of many (the shell asks for
// every layer in use, so most passes find nothing to draw).
#include <benchmark/benchmark.h>

#include "platform/sdl_canvas.h"
#include "scene/star_table.h"

namespace {

void FillPool(oxa::StarTable& stars, int layers) {
  oxa::RandomGenerator random;
  for (int i = 0; i < oxa::StarTable::kSlotCount; ++i) {
    oxa::StarSpec s;
    s.layer = i % layers;
    s.x = i % 1024;
    s.y = i % 768;
    s.scale = 1;
    s.angle_step = 1;
    stars.Place(s, "", random);
  }
}

void BM_StarsUpdateFullPool(benchmark::State& state) {
  oxa::StarTable stars;
  FillPool(stars, 1);
  for (auto _ : state) {
    stars.Update();
    benchmark::DoNotOptimize(stars.Slot(0).angle);
  }
}
BENCHMARK(BM_StarsUpdateFullPool);

// Walking the pool for a layer that holds no star.
void BM_StarsDrawEmptyLayer(benchmark::State& state) {
  auto canvas = oxa::CreateOffscreenCanvas(64, 64);
  const oxa::ImageId texture = canvas->AddImage("particles.bmp");
  oxa::StarTable stars;
  FillPool(stars, 1);
  for (auto _ : state) stars.Draw(*canvas, texture, 7);
}
BENCHMARK(BM_StarsDrawEmptyLayer);

void BM_StarsPlaceIntoFullPool(benchmark::State& state) {
  oxa::StarTable stars;
  FillPool(stars, 1);
  oxa::RandomGenerator random;
  for (auto _ : state) benchmark::DoNotOptimize(stars.Place(oxa::StarSpec{}, "1", random));
}
BENCHMARK(BM_StarsPlaceIntoFullPool);

}  // namespace

BENCHMARK_MAIN();
