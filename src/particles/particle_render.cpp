// Drawing a particle system: one rotated, scaled frame of the particle
// texture per live particle, skipping those wholly off the canvas, handed
// to the canvas as one batch.
#include "particles/particle_math.h"
#include "particles/particle_system.h"

namespace oxa {

namespace pm = particle_math;

void TXParticleSystem::Render(Canvas& canvas, float ox, float oy, Argb mask) const {
  if (image_ == kNoImage || particles_.empty()) return;
  const float w = static_cast<float>(canvas.PatternWidth(image_));
  const float h = static_cast<float>(canvas.PatternHeight(image_));
  const float right = static_cast<float>(canvas.Width());
  const float bottom = static_cast<float>(canvas.Height());

  sprites_.clear();
  auto add = [&](const Particle& p) {
    const float px = ox + p.position.x;
    const float py = oy + p.position.y;
    if (px + w * p.size < 0 || py + h * p.size < 0 || px - w * p.size > right ||
        py - h * p.size > bottom) {
      return;
    }
    sprites_.push_back(
        RotatedSprite{px, py, p.spin, p.size, pm::TruncToInt(p.frame), pm::Pack(p.colour) & mask});
  };
  if (params.oldest_on_top) {
    for (auto it = particles_.rbegin(); it != particles_.rend(); ++it) add(*it);
  } else {
    for (const Particle& p : particles_) add(p);
  }
  canvas.DrawRotatedBatch(image_, sprites_, params.draw_fx);
}

}  // namespace oxa
