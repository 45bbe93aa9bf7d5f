// Decoding a 1024 x 768 picture and loading it through the image manager
// into the offscreen canvas: the cost of one full-screen background.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/archive_writer.h"
#include "media/image_decode.h"
#include "media/image_manager.h"
#include "platform/sdl_canvas.h"

namespace {

std::vector<std::uint8_t> Bmp24(int w, int h) {
  std::vector<std::uint8_t> out = {'B', 'M'};
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
  put32(54 + stride * h);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(w));
  put32(static_cast<std::uint32_t>(h));
  put32(1 | (24 << 16));  // planes, bits
  for (int i = 0; i < 6; ++i) put32(0);
  for (int y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < stride; ++x) out.push_back(static_cast<std::uint8_t>(x ^ y));
  }
  return out;
}

void BM_DecodeBmp1024x768(benchmark::State& state) {
  auto file = Bmp24(1024, 768);
  for (auto _ : state) {
    oxa::DecodedImage image;
    benchmark::DoNotOptimize(oxa::DecodeBmp(file.data(), file.size(), image));
  }
}
BENCHMARK(BM_DecodeBmp1024x768);

void BM_RequestAndUnload1024x768(benchmark::State& state) {
  std::string dir = "/tmp/oxa_image_bench_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(dir);
  oxa::WriteFileBytes(dir + "back.bmp", Bmp24(1024, 768));
  auto canvas = oxa::CreateOffscreenCanvas();
  oxa::ImageManager images;
  images.SetCanvas(canvas.get());
  images.SetGameFolder(oxa::MakeGameFolder(dir));
  for (auto _ : state) {
    benchmark::DoNotOptimize(images.RequestImage("back.bmp", false));
    images.ResetUseCounts();
    images.UnloadUnreferenced();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RequestAndUnload1024x768);

}  // namespace

BENCHMARK_MAIN();
