// The look shared by every interface piece: dark walnut panels with a gilt
// edge, parchment for reading surfaces, a warm glow for hover states.
#pragma once

#include "paint.h"

namespace assetgen {

// A walnut panel filling `shape` (box from y0 to y1), with gilt edge.
void WalnutPanel(Image& img, const Shape& shape, float y0, float y1, bool lit);
// A parchment sheet with a darker rim and faint stains.
void Parchment(Image& img, const Shape& shape, unsigned seed);
// A thin gilt line along the edge of `shape`.
void GiltEdge(Image& img, const Shape& shape, float width);
// A glossy reflection over the upper part of a shape.
void Gloss(Image& img, const Shape& shape, float y0, float y1);
// Small gilt diamond ornament centred at (x, y).
void Ornament(Image& img, float x, float y, float size);
// Darkens the borders of a whole picture.
void Vignette(Image& img, float strength);

}  // namespace assetgen
