/*
 * Writes a Bitmap as an uncompressed 32-bit BMP. Both headers and the pixel rows are built in
 * memory, bottom row first, and written to the file in one go. Returns false for an empty image, a
 * pixel count that differs from width times height, or a failed stream.
 */
#include <cstdint>
#include <fstream>
#include <vector>

#include "picture_files.h"

namespace assetgen {
namespace {

// Little-endian, as BMP stores every field, so the low byte goes first.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

bool WriteBmp32(const std::string& path, const oxa::Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height)
    return false;
  constexpr std::uint32_t kHeaders = 14 + 40;
  std::uint32_t pixelBytes = static_cast<std::uint32_t>(bitmap.pixels.size() * 4);
  std::vector<std::uint8_t> out;
  out.reserve(kHeaders + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  // File size is 54 header bytes plus 4 per pixel, so a 2x3 image gives 54 + 24 = 78.
  Put32(out, kHeaders + pixelBytes);
  Put32(out, 0);
  Put32(out, kHeaders);
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(bitmap.width));
  Put32(out, static_cast<std::uint32_t>(bitmap.height));  // positive: bottom-up
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);  // uncompressed; the fourth byte of each pixel is alpha
  Put32(out, pixelBytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // Rows go from the last to the first so that the positive height above reads them the right way
  // up.
  for (int y = bitmap.height - 1; y >= 0; --y) {
    for (int x = 0; x < bitmap.width; ++x) Put32(out, bitmap.At(x, y));  // B, G, R, A
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace assetgen
