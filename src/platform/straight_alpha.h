// Pictures drawn by blending into a transparent target hold their colours
// multiplied by their alpha; blending such a picture again wants them
// straight.
#pragma once

#include "platform/canvas.h"

namespace oxa {

// Divides every pixel's colour by its alpha, rounded to the nearest, at
// most 255; a pixel of alpha 0 becomes 0.
void StraightenAlpha(Bitmap& picture);

}  // namespace oxa
