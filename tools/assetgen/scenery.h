// Outdoor scenery pieces shared by the menu, loading and garden pictures.
#pragma once

#include "paint.h"

namespace assetgen {

// Sky gradient from `top` through `middle` to `horizon` at y = horizonY.
void Sky(Image& img, Rgba top, Rgba middle, Rgba horizon, float horizonY);
// Faint stars above y = maxY.
void Stars(Image& img, int count, float maxY, unsigned seed);
// A rolling hill line around baseY (+- height) filled down to the bottom.
void Hills(Image& img, float baseY, float height, float waviness, const Paint& paint,
           unsigned seed);
// A rounded tree crown of overlapping blobs with a trunk, standing at
// (x, groundY), about `size` pixels wide.
void Tree(Image& img, float x, float groundY, float size, Rgba crown, Rgba trunk, unsigned seed);
// A soft horizontal bank of mist.
void Mist(Image& img, float y, float height, float opacity, unsigned seed);
// A glowing disc (moon or sun).
void Glow(Image& img, float x, float y, float r, Rgba core, Rgba halo);

}  // namespace assetgen
