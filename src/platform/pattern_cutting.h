// Cutting a picture into one texture bitmap per pattern (frame).
#pragma once

#include <vector>

#include "platform/canvas.h"

namespace oxa {

// Largest texture side and largest total of texture pixels one image may
// take; anything larger is refused rather than allocated.
inline constexpr int kMaxTextureSide = 16384;
inline constexpr long long kMaxImageTexturePixels = 64LL * 1024 * 1024;

// Cuts `bitmap` into patterns of pattern_w x pattern_h, left to right then
// top to bottom (a partial pattern at the right or bottom edge is dropped).
// Each pattern goes to the top-left of its own texture_w x texture_h bitmap;
// the spare columns repeat the pattern's last column and the spare rows its
// last row. False, with `textures` untouched, when a size is invalid or the
// result would be too large.
bool CutPatterns(const Bitmap& bitmap, int pattern_w, int pattern_h, int texture_w, int texture_h,
                 std::vector<Bitmap>& textures);

}  // namespace oxa
