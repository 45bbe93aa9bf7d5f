#include "scene/star_table.h"

#include <numbers>

#include "scene/star_colour_text.h"

namespace oxa {

namespace {

// 0 .. 16777214: a random star is never pure white.
constexpr std::uint32_t kRandomColourRange = 16777215;

}  // namespace

int StarTable::Place(const StarSpec& spec, const std::string& colour_text,
                     RandomGenerator& random) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Star& s = slots_[i];
    if (s.active) continue;
    ++placed_count_;
    if (colour_text.empty()) {
      s.colour = random.Below(kRandomColourRange);
    } else {
      ReadStarColour(colour_text, s.colour);  // unreadable: the old colour stays
    }
    s.pattern = spec.pattern;
    s.layer = spec.layer;
    s.draw_fx = spec.draw_fx;
    s.angle = spec.angle;
    s.x = spec.x;
    s.y = spec.y;
    s.scale = spec.scale;
    s.angle_step = spec.angle_step;
    s.scale_step = spec.scale_step;
    s.x_step = spec.x_step;
    s.y_step = spec.y_step;
    s.active = true;
    ++active_count_;
    return static_cast<int>(i);
  }
  return -1;
}

void StarTable::Update() {
  if (active_count_ == 0) return;
  for (Star& s : slots_) {
    if (!s.active) continue;
    s.angle += s.angle_step;
    s.x += s.x_step;
    s.y += s.y_step;
    s.scale += s.scale_step;
    // Written as a negation so that a NaN scale also frees the slot.
    if (!(s.scale > 0)) {
      s.active = false;
      --active_count_;
    }
  }
}

void StarTable::Draw(Canvas& canvas, ImageId texture, int layer) const {
  if (active_count_ == 0 || texture == kNoImage) return;
  for (const Star& s : slots_) {
    if (!s.active || s.layer != layer) continue;
    // Random and pixel colours carry no alpha: adding 0xFF000000 makes them
    // opaque (an alpha byte A > 0 wraps round to A - 1).
    const Argb colour = s.colour + 0xFF000000u;
    canvas.DrawRotated(texture, static_cast<float>(s.x), static_cast<float>(s.y),
                       static_cast<float>(s.angle * std::numbers::pi / 180.0),
                       static_cast<float>(s.scale), s.pattern, colour, s.draw_fx);
  }
}

void StarTable::Clear() {
  for (Star& s : slots_) s.active = false;
  active_count_ = 0;
}

}  // namespace oxa
