// Pictures turned by whole quarter turns, made once as plain pixels so that
// drawing them is a straight copy instead of a general rotation.
#pragma once

#include <optional>

#include "platform/canvas.h"

namespace oxa {

// The number of clockwise quarter turns (1 to 3) that `degrees` is, within
// a ten-thousandth of a degree (an angle given in float radians is that
// close); none for an upright angle or any other.
std::optional<int> QuarterTurns(double degrees);

// `picture` turned clockwise by `turns` quarter turns (1 to 3).
Bitmap TurnBitmap(const Bitmap& picture, int turns);

// Where the rectangle `source` of a w x h picture lies in that picture
// turned by `turns` quarter turns.
RectI TurnedSourceRect(RectI source, int w, int h, int turns);

}  // namespace oxa
