// Capital letters built from round-ended strokes, for the few words drawn
// into pictures (the studio logo). Only the letters used are defined.
#pragma once

#include <string>

#include "shapes.h"

namespace assetgen {

// The width `text` takes at `height` with `tracking` pixels between letters.
float StrokeTextWidth(const std::string& text, float height, float tracking);
// Letters with their top-left corner at (x, y); `stroke` is the line width.
// Unknown letters leave a gap.
Shape StrokeText(const std::string& text, float x, float y, float height, float stroke,
                 float tracking);

}  // namespace assetgen
