// Loading a 1024 x 768 picture (one full-screen background) through the
// image manager into the offscreen canvas, file read, decode and texture
// upload included, against a bare decode of the same bytes in memory by
// the same library (libjpeg-turbo's jpeg_read_scanlines, libpng's
// png_read_image; for BMP a row copy). The Decode_ rows show our decoder
// alone, to tell decoding from the rest of the path.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

// clang-format off
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "media/archive_writer.h"
#include "media/image_decode.h"
#include "media/image_manager.h"
#include "platform/sdl_canvas.h"
#include "test_files.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

using Bytes = std::vector<std::uint8_t>;

// A picture like a painted background: smooth gradients with some fine
// detail, so that JPEG and PNG compress as they do on real art.
oxa::Bitmap Picture() {
  oxa::Bitmap b = oxa::Bitmap::Filled(kWidth, kHeight, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double wave = std::sin(x * 0.05) * std::cos(y * 0.07) * 40;
      const auto r = static_cast<std::uint32_t>(std::clamp(x / 4.0 + wave, 0.0, 255.0));
      const auto g = static_cast<std::uint32_t>(std::clamp(y / 3.0 - wave, 0.0, 255.0));
      const auto bl = static_cast<std::uint32_t>((((x * 7) ^ (y * 3)) & 0x3F) + 96);
      b.At(x, y) = 0xFF000000u | r << 16 | g << 8 | bl;
    }
  }
  return b;
}

enum Kind { kJpeg, kPng, kBmp };
const char* const kFileNames[] = {"back.jpg", "back.png", "back.bmp"};

const Bytes& File(Kind kind) {
  static const oxa::Bitmap picture = Picture();
  static const Bytes files[] = {oxa::testing::MakeJpeg(picture, 90),
                                oxa::testing::MakePng(picture, 2),
                                oxa::testing::MakeBmp(picture, 24, false)};
  return files[kind];
}

// --- bare decodes ------------------------------------------------------------

void BareJpeg(const Bytes& file, Bytes& rgb) {
  jpeg_decompress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&jpeg, TRUE);
  jpeg_start_decompress(&jpeg);
  rgb.resize(static_cast<size_t>(jpeg.output_width) * jpeg.output_height * 3);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = &rgb[static_cast<size_t>(jpeg.output_scanline) * jpeg.output_width * 3];
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);
}

struct PngInput {
  const Bytes* file;
  size_t pos;
};

void ReadPng(png_structp png, png_bytep out, png_size_t count) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  std::memcpy(out, in->file->data() + in->pos, count);
  in->pos += count;
}

void BarePng(const Bytes& file, Bytes& rgb) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngInput input{&file, 0};
  png_set_read_fn(png, &input, ReadPng);
  png_read_info(png, info);
  const size_t stride = png_get_rowbytes(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  rgb.resize(stride * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = &rgb[y * stride];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
}

// What any BMP reader must at least do: copy the rows out of the file.
void BareBmp(const Bytes& file, Bytes& rgb) {
  const size_t stride = (kWidth * 3 + 3) & ~3u;
  rgb.resize(static_cast<size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    std::memcpy(&rgb[static_cast<size_t>(kHeight - 1 - y) * kWidth * 3], &file[54 + y * stride],
                kWidth * 3);
  }
}

void BM_Bare(benchmark::State& state, Kind kind) {
  const Bytes& file = File(kind);
  for (auto _ : state) {
    // A fresh buffer each time: a decode hands out a new picture, and
    // first touching new memory is part of its cost, as it is for ours.
    Bytes rgb;
    switch (kind) {
      case kJpeg:
        BareJpeg(file, rgb);
        break;
      case kPng:
        BarePng(file, rgb);
        break;
      case kBmp:
        BareBmp(file, rgb);
        break;
    }
    benchmark::DoNotOptimize(rgb.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

// --- ours ---------------------------------------------------------------------

void BM_Decode(benchmark::State& state, Kind kind) {
  const Bytes& file = File(kind);
  const oxa::ImageFormat format = oxa::FormatForName(kFileNames[kind]);
  for (auto _ : state) {
    oxa::DecodedImage image;
    benchmark::DoNotOptimize(oxa::DecodeImage(format, file.data(), file.size(), image));
  }
}

// From the file on disk to textures in the canvas, then unloaded again.
void BM_ImageManager(benchmark::State& state, Kind kind) {
  const std::string dir = "/tmp/oxa_image_bench_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(dir);
  oxa::WriteFileBytes(dir + kFileNames[kind], File(kind));
  auto canvas = oxa::CreateOffscreenCanvas();
  oxa::ImageManager images;
  images.SetCanvas(canvas.get());
  images.SetGameFolder(oxa::MakeGameFolder(dir));
  for (auto _ : state) {
    oxa::TOxaIm* record = images.RequestImage(kFileNames[kind], false);
    if (record->Picture == oxa::kNoImage) {
      state.SkipWithError("picture not loaded");
      break;
    }
    images.ResetUseCounts();
    images.UnloadUnreferenced();
  }
  std::filesystem::remove_all(dir);
}

BENCHMARK_CAPTURE(BM_Bare, Jpeg, kJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, Jpeg, kJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageManager, Jpeg, kJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bare, Png, kPng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, Png, kPng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageManager, Png, kPng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bare, Bmp, kBmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, Bmp, kBmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageManager, Bmp, kBmp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
