// Birth of particles: every per-particle value drawn from its range in the
// parameter block, in a fixed order of random draws.
#include <cmath>

#include "particles/particle_math.h"
#include "particles/particle_system.h"

namespace oxa {

namespace pm = particle_math;

void TXParticleSystem::Emit(int n) {
  for (int i = 0; i < n && Count() < capacity_ && !emitters.empty(); ++i) EmitOne();
}

void TXParticleSystem::EmitOne() {
  const ParticleParams& q = params;
  Particle p;
  p.age = 0;
  p.life = pm::Uniform(*random_, q.life_a, q.life_b);
  p.mid = p.life * q.mid_life_fraction;

  // Spread along the path of this step's move, then off a random emitter.
  const float along = static_cast<float>(random_->Unit());
  p.position.x = previous_.x + along * (x - previous_.x);
  p.position.y = previous_.y + along * (y - previous_.y);
  const EmitterPoint& emitter = emitters[random_->Below(static_cast<std::uint32_t>(emitters.size()))];
  p.position.x += static_cast<float>(emitter.x);
  p.position.y += static_cast<float>(emitter.y);
  p.spawn_offset = Vec2F{x - p.position.x, y - p.position.y};

  float angle = pm::Uniform(*random_, 0, q.spread) + q.direction - q.spread / 2;
  if (q.follow_movement) angle += std::atan2(previous_.x - x, previous_.y - y);
  const float speed = pm::Uniform(*random_, q.speed_a, q.speed_b);
  p.velocity = Vec2F{std::sin(angle) * speed, std::cos(angle) * speed};

  p.gravity = pm::Uniform(*random_, q.gravity_a, q.gravity_b);
  p.radial = pm::Uniform(*random_, q.radial_a, q.radial_b);
  p.tangential = pm::Uniform(*random_, q.tangential_a, q.tangential_b);

  // First stage: towards the mid values by mid-life. Without a first stage
  // (mid-life time 0) the particle heads straight for the end values.
  const bool two_stages = p.mid > 0;
  const float stage_time = two_stages ? p.mid : p.life;
  p.size = pm::Uniform(*random_, q.size_start + (q.size_mid - q.size_start) * q.size_variation, q.size_start);
  p.size_speed = pm::Rate((two_stages ? q.size_mid : q.size_end) - p.size, stage_time);
  p.spin = pm::Uniform(*random_, q.spin_start + (q.spin_mid - q.spin_start) * q.spin_variation, q.spin_start);
  p.spin_speed = pm::Rate((two_stages ? q.spin_mid : q.spin_end) - p.spin, stage_time);

  p.frame = static_cast<float>(q.start_frame);
  const bool animated = q.end_frame >= 0 && q.end_frame != q.start_frame;
  p.frame_speed =
      animated
          ? pm::Rate(static_cast<float>(q.end_frame) - static_cast<float>(q.start_frame), p.life)
          : 0.0f;

  const float u = pm::Uniform(*random_, 0, q.colour_variation);
  const float v = pm::Uniform(*random_, 0, q.alpha_variation);
  const Argb target = two_stages ? q.colour_mid : q.colour_end;
  for (int c = 0; c < 4; ++c) {
    const float start = pm::ChannelOf(q.colour_start, c);
    const float mid = pm::ChannelOf(q.colour_mid, c);
    p.colour.c[c] = start + (mid - start) * (c == 3 ? v : u);
  }
  p.colour = pm::Clamped(p.colour);
  for (int c = 0; c < 4; ++c) {
    p.colour_speed.c[c] = pm::Rate(pm::ChannelOf(target, c) - p.colour.c[c], stage_time);
  }
  particles_.push_back(p);
}

}  // namespace oxa
