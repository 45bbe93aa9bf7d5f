// Advancing a particle system by one time step: the emission clock, every
// live particle (dead ones compacted away in the same pass, order kept),
// then the new particles of this step.
#include <cmath>

#include "particles/particle_math.h"
#include "particles/particle_system.h"

namespace oxa {

namespace pm = particle_math;

void TXParticleSystem::Update(float dt) {
  if (Emitting()) {
    emission_clock_ += dt;
    if (emission_clock_ >= params.emission_duration) emission_clock_ = -1;
  }

  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    if (!Advance(particles_[i], dt)) continue;
    if (kept != i) particles_[kept] = particles_[i];
    ++kept;
  }
  particles_.resize(kept);

  if (Emitting()) {
    const float wanted = static_cast<float>(params.emission_rate) * dt + emission_remainder_;
    const float whole = std::nearbyint(wanted);  // halves to even
    emission_remainder_ = wanted - whole;
    if (whole > 0) {
      const float room = static_cast<float>(capacity_);
      Emit(whole >= room ? capacity_ : static_cast<int>(whole));
    }
  }
  previous_ = Vec2F{x, y};
}

bool TXParticleSystem::Advance(Particle& p, float dt) const {
  p.age += dt;
  if (p.age >= p.life) return false;
  const bool crossing = p.age - dt < p.mid && p.age >= p.mid;

  // Radial and tangential pulls act about the system position shifted by
  // the particle's spawn offset (the system origin for particles not born
  // during a move).
  const float rx = p.position.x - (x + p.spawn_offset.x);
  const float ry = p.position.y - (y + p.spawn_offset.y);
  const float length = std::sqrt(rx * rx + ry * ry);
  const float ux = length > 0 ? rx / length : 0.0f;
  const float uy = length > 0 ? ry / length : 0.0f;
  p.velocity.x += (ux * p.radial - uy * p.tangential) * 10 * dt;
  p.velocity.y += (uy * p.radial + ux * p.tangential) * 10 * dt;
  p.velocity.y += p.gravity * 10 * dt;

  p.position.x += p.velocity.x * dt;
  p.position.y += p.velocity.y * dt;
  p.spin += p.spin_speed * dt;
  p.size += p.size_speed * dt;
  p.frame += p.frame_speed * dt;

  if (crossing) {
    // Second stage: from wherever the particle is now to the end values.
    const float rest = p.life - p.mid;
    p.spin_speed = pm::Rate(params.spin_end - p.spin, rest);
    p.size_speed = pm::Rate(params.size_end - p.size, rest);
    for (int c = 0; c < 4; ++c) {
      p.colour_speed.c[c] = pm::Rate(pm::ChannelOf(params.colour_end, c) - p.colour.c[c], rest);
    }
  }
  for (int c = 0; c < 4; ++c) p.colour.c[c] += p.colour_speed.c[c] * dt;
  p.colour = pm::Clamped(p.colour);
  return true;
}

}  // namespace oxa
