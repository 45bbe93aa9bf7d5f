// Fitting the fixed-size game picture into a window or screen of any size:
// scaled as large as fits, aspect kept, centred, black bars around it. The
// same rectangle maps pointer positions back to game pixels.
#pragma once

#include "platform/canvas.h"

namespace oxa {

// Where a pic_w x pic_h picture lands in an out_w x out_h area. Empty when
// either size is not positive.
RectI LetterboxRect(int out_w, int out_h, int pic_w, int pic_h);

struct PointI {
  int x = 0, y = 0;
};

// The game pixel under (x, y) of the area, for a picture shown at `box`.
// Points on the bars are clamped to the nearest edge pixel: the game only
// ever sees positions inside its picture, as it would with the pointer
// confined to a full screen of the picture's own size.
PointI AreaToPicture(RectI box, int pic_w, int pic_h, int x, int y);

}  // namespace oxa
