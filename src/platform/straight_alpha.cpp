/*
 * Converts each bitmap pixel from premultiplied to straight colour in place; opaque pixels stay as
 * they are.
 */
#include "platform/straight_alpha.h"

namespace oxa {

void StraightenAlpha(Bitmap& picture) {
  for (Argb& pixel : picture.pixels) {
    const Argb alpha = pixel >> 24;
    if (alpha == 255) continue;
    if (alpha == 0) {
      pixel = 0;
      continue;
    }
    Argb out = alpha << 24;
    for (int shift : {16, 8, 0}) {
      const Argb premultiplied = (pixel >> shift) & 0xFF;
      // The alpha / 2 rounds to nearest: colour 100 at alpha 128 gives (25500 + 64) / 128 = 199.
      const Argb straight = (premultiplied * 255 + alpha / 2) / alpha;
      out |= (straight > 255 ? 255 : straight) << shift;
    }
    pixel = out;
  }
}

}  // namespace oxa
