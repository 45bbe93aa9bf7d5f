/*
 * Cuts a bitmap into equal patterns and pads each one into its own texture. CutPatterns checks
 * every size with SizesValid first, then calls CutOne for each pattern in row-major order, and
 * hands over the results only once all of them are made.
 */
#include "platform/pattern_cutting.h"

#include <algorithm>

namespace oxa {
namespace {

bool SizesValid(const Bitmap& bitmap, int pattern_w, int pattern_h, int texture_w, int texture_h) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  // The pixel count must equal width times height, since CutOne indexes rows straight into the
  // pixels.
  if (bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height) return false;
  if (pattern_w <= 0 || pattern_h <= 0) return false;
  if (pattern_w > bitmap.width || pattern_h > bitmap.height) return false;
  if (texture_w < pattern_w || texture_h < pattern_h) return false;
  if (texture_w > kMaxTextureSide || texture_h > kMaxTextureSide) return false;
  // The budget counts padded textures: a 100x50 bitmap with 32x32 patterns has 3 whole patterns,
  // which with 64x64 textures need 3 * 4096 = 12288 pixels.
  long long count = static_cast<long long>(bitmap.width / pattern_w) * (bitmap.height / pattern_h);
  return count * texture_w * texture_h <= kMaxImageTexturePixels;
}

// Row by row: the pattern's row is copied whole, its last pixel repeated into the spare columns,
// and the spare rows copy the last row already made.
Bitmap CutOne(const Bitmap& bitmap, int left, int top, int pattern_w, int pattern_h, int texture_w,
              int texture_h) {
  Bitmap texture;
  texture.width = texture_w;
  texture.height = texture_h;
  texture.pixels.resize(static_cast<size_t>(texture_w) * texture_h);
  Argb* out = texture.pixels.data();
  for (int y = 0; y < pattern_h; ++y, out += texture_w) {
    const Argb* row = bitmap.pixels.data() + static_cast<size_t>(top + y) * bitmap.width + left;
    std::copy(row, row + pattern_w, out);
    // The spare columns take the row's last pattern pixel; when texture_w equals pattern_w the
    // fill is empty.
    std::fill(out + pattern_w, out + texture_w, row[pattern_w - 1]);
  }
  for (int y = pattern_h; y < texture_h; ++y, out += texture_w) {
    // `out - texture_w` is the row just written, so each spare row repeats the pattern's last row.
    std::copy(out - texture_w, out, out);
  }
  return texture;
}

}  // namespace

bool CutPatterns(const Bitmap& bitmap, int pattern_w, int pattern_h, int texture_w, int texture_h,
                 std::vector<Bitmap>& textures) {
  if (!SizesValid(bitmap, pattern_w, pattern_h, texture_w, texture_h)) return false;
  int columns = bitmap.width / pattern_w;
  int rows = bitmap.height / pattern_h;
  std::vector<Bitmap> result;
  // In the 100x50 example, columns is 3 and rows is 1: the right 4 columns and the bottom 18 rows
  // are never read.
  result.reserve(static_cast<size_t>(columns) * rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      result.push_back(CutOne(bitmap, column * pattern_w, row * pattern_h, pattern_w, pattern_h,
                              texture_w, texture_h));
    }
  }
  // The textures are built in a local vector, so `textures` is replaced only on success.
  textures = std::move(result);
  return true;
}

}  // namespace oxa
