/*
 * Converts between Bitmap's ARGB words and PNG files through libpng's simplified png_image calls.
 * WritePng checks the bitmap, picks RGB or RGBA by whether any pixel is translucent, packs bytes
 * with PackRows and writes them. ReadPng checks the header's size against kMaxSide and kMaxPixels
 * before allocating anything. It then asks libpng for a byte order that lands as ARGB words.
 */
#include "platform/png_write.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace oxa {
namespace {

// Largest side and pixel total accepted from a file: a header alone must
// not make us allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

bool AllOpaque(const Bitmap& bitmap) {
  return std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                     [](Argb p) { return (p >> 24) == 0xFF; });
}

// Byte order R, G, B[, A] as the PNG rows hold them.
std::vector<png_byte> PackRows(const Bitmap& bitmap, bool with_alpha) {
  // Example: 0xFF112233 packs as 11 22 33; with alpha, 0x80112233 packs as 11 22 33 80.
  size_t channels = with_alpha ? 4 : 3;
  std::vector<png_byte> bytes;
  bytes.reserve(bitmap.pixels.size() * channels);
  for (Argb p : bitmap.pixels) {
    bytes.push_back(static_cast<png_byte>(p >> 16));
    bytes.push_back(static_cast<png_byte>(p >> 8));
    bytes.push_back(static_cast<png_byte>(p));
    if (with_alpha) bytes.push_back(static_cast<png_byte>(p >> 24));
  }
  return bytes;
}

}  // namespace

bool WritePng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  // A count that differs from width times height is refused, so the packed bytes are exactly the
  // rows libpng reads.
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height) return false;
  bool with_alpha = !AllOpaque(bitmap);
  std::vector<png_byte> bytes = PackRows(bitmap, with_alpha);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = with_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng take the rows as tightly packed from width and format, as
  // PackRows makes them.
  int ok = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

bool ReadPng(const std::string& path, Bitmap& bitmap) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
      static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return false;
  }
  // Bytes B, G, R, A are one ARGB word on a little-endian machine.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  std::vector<Argb> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // The bitmap is written only after a full read, so any failure above leaves it untouched.
  bitmap.width = static_cast<int>(image.width);
  bitmap.height = static_cast<int>(image.height);
  bitmap.pixels = std::move(pixels);
  return true;
}

}  // namespace oxa
