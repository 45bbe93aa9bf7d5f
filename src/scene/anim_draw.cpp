// Drawing of animations: the computed frames (or the keys as a layout
// view) and the instances that show a global animation's frames.
#include <cmath>

#include "scene/anim.h"
#include "scene/image_geometry.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {

void DrawSprite(Canvas& canvas, const FrameSprite& sp, long double anim_angle, double x, double y) {
  canvas.SetAntialias(true);
  ImagePlacement place;
  place.frame_w = canvas.PatternWidth(sp.picture);
  place.frame_h = canvas.PatternHeight(sp.picture);
  place.cx = x + sp.x;
  place.cy = y + sp.y;
  place.w = place.frame_w * sp.scale_x * sp.scale;
  place.h = place.frame_h * sp.scale_y * sp.scale;
  place.scale = sp.scale;
  place.scale_x = sp.scale_x;
  place.scale_y = sp.scale_y;
  place.angle_degrees = static_cast<double>(anim_angle + sp.angle);
  // Nothing left after the cuts, or a zero scale: nothing to draw.
  const std::optional<ImageQuad> quad = PlaceImageQuad(place);
  if (!quad) return;
  const Argb colours[4] = {sp.colour, sp.colour, sp.colour, sp.colour};
  canvas.DrawQuad(sp.picture, quad->corners, colours, sp.pattern, quad->source, sp.draw_fx);
}

}  // namespace

void TOxaAnim::DrawFrame(int f, Argb colour, double x, double y) {
  if (f < 0 || f >= FrameCount()) return;
  Canvas* canvas = SceneCanvas(*this);
  if (canvas == nullptr) return;
  if (HasPicture(background)) {
    canvas->DrawPattern(background->Picture, static_cast<float>(x), static_cast<float>(y), 0,
                        colour, hx_draw_fx);
  }
  for (const FrameSprite& sprite : frames_[f]) DrawSprite(*canvas, sprite, angle, x, y);
}

void TOxaAnim::Render(int layer, Argb colour, double ox, double oy) {
  if (!resources_loaded) LoadResources();
  if (show_an) {
    if (layer == order) DrawFrame(pos, colour, ox + rx, oy + ry);
    return;
  }
  // Layout view: the background at the parent's origin, then the keys
  // as ordinary elements, the first key on top.
  Canvas* canvas = SceneCanvas(*this);
  if (canvas != nullptr && HasPicture(background) && layer == order) {
    canvas->DrawPattern(background->Picture, static_cast<float>(ox), static_cast<float>(oy), 0,
                        colour, hx_draw_fx);
  }
  for (size_t i = Children().size(); i-- > 0;) {
    if (i >= Children().size()) continue;  // a hook run while drawing shrank the list
    TOxaElement* key = Children()[i].get();
    if (key->vis) key->Render(layer, colour, ox + rx, oy + ry);
  }
}

void TOxaExAnim::Render(int layer, Argb colour, double ox, double oy) {
  if (!resources_loaded) LoadResources();
  TOxaAnim* anim = anim_;  // drawing does not look the animation up
  if (anim == nullptr) return;
  const int w = anim->GetSizeX(), h = anim->GetSizeY();
  std::int64_t ax = RoundHalfEven(rx), ay = RoundHalfEven(ry);
  if (pos_hor == phCenter) ax -= w / 2;
  if (pos_hor == phRight) ax -= w;
  if (pos_vert == pvCenter) ay -= h / 2;
  if (pos_vert == pvBottom) ay -= h;
  if (layer == order) {
    anim->DrawFrame(pos, colour, ox + static_cast<double>(ax), oy + static_cast<double>(ay));
  }
}

}  // namespace oxa
