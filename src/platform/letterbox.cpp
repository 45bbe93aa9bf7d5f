/*
 * Fits a picture into an output area, keeping its aspect, and maps area points back to picture
 * pixels; LetterboxRect gives the box that AreaToPicture then needs.
 */
#include "platform/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace oxa {

RectI LetterboxRect(int out_w, int out_h, int pic_w, int pic_h) {
  if (out_w <= 0 || out_h <= 0 || pic_w <= 0 || pic_h <= 0) return {};
  // Compare out_w / pic_w with out_h / pic_h in integers: no rounding picks
  // the wrong side when the aspects are equal.
  const std::int64_t by_width = static_cast<std::int64_t>(out_w) * pic_h;
  const std::int64_t by_height = static_cast<std::int64_t>(out_h) * pic_w;
  int w = out_w, h = out_h;
  if (by_width > by_height) {
    // When the area is wider than the picture, the full height is used and the width is scaled
    // with rounding to nearest. For 1920x1080 and 640x480, w = (691200 + 240) / 480 = 1440, and
    // the box is (240, 0, 1440, 1080).
    w = static_cast<int>((static_cast<std::int64_t>(pic_w) * out_h + pic_h / 2) / pic_h);
  } else if (by_width < by_height) {
    h = static_cast<int>((static_cast<std::int64_t>(pic_h) * out_w + pic_w / 2) / pic_w);
  }
  // A picture far thinner than the area could round to 0, so at least one pixel is kept.
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

namespace {
int MapAxis(int pos, int box_pos, int box_size, int pic_size) {
  if (box_size <= 0 || pic_size <= 0) return 0;
  const std::int64_t offset = static_cast<std::int64_t>(pos) - box_pos;
  if (offset < 0) return 0;
  // Scales by picture size over box size and clamps to the last pixel. In the box above, x = 1919
  // gives 1679 * 640 / 1440 = 746, which is clamped to 639.
  const std::int64_t mapped = offset * pic_size / box_size;
  return static_cast<int>(std::min<std::int64_t>(mapped, pic_size - 1));
}
}  // namespace

PointI AreaToPicture(RectI box, int pic_w, int pic_h, int x, int y) {
  return {MapAxis(x, box.x, box.w, pic_w), MapAxis(y, box.y, box.h, pic_h)};
}

}  // namespace oxa
