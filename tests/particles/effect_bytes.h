// Effect files as bytes, written field by field at the offsets of the
// file layout, for tests that need a file on disk or in an archive.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "particles/particle_params.h"

namespace oxa::testing {

inline void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  if (bytes.size() < at + 4) bytes.resize(at + 4);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutF32(std::vector<std::uint8_t>& bytes, std::size_t at, float v) {
  PutU32(bytes, at, std::bit_cast<std::uint32_t>(v));
}

inline std::vector<std::uint8_t> EncodeParams(const ParticleParams& p) {
  std::vector<std::uint8_t> b(kParticleParamsSize, 0);
  PutU32(b, 0, static_cast<std::uint32_t>(p.start_frame));
  PutU32(b, 4, static_cast<std::uint32_t>(p.end_frame));
  PutU32(b, 12, p.draw_fx);
  PutU32(b, 16, static_cast<std::uint32_t>(p.emission_rate));
  PutF32(b, 20, p.emission_duration);
  PutF32(b, 24, p.life_a);
  PutF32(b, 28, p.life_b);
  PutF32(b, 32, p.direction);
  PutF32(b, 36, p.spread);
  b[40] = p.follow_movement ? 1 : 0;
  PutF32(b, 44, p.speed_a);
  PutF32(b, 48, p.speed_b);
  PutF32(b, 52, p.gravity_a);
  PutF32(b, 56, p.gravity_b);
  PutF32(b, 60, p.radial_a);
  PutF32(b, 64, p.radial_b);
  PutF32(b, 68, p.tangential_a);
  PutF32(b, 72, p.tangential_b);
  PutF32(b, 76, p.size_start);
  PutF32(b, 80, p.size_mid);
  PutF32(b, 84, p.size_end);
  PutF32(b, 88, p.size_variation);
  PutF32(b, 92, p.spin_start);
  PutF32(b, 96, p.spin_mid);
  PutF32(b, 100, p.spin_end);
  PutF32(b, 104, p.spin_variation);
  PutU32(b, 108, p.colour_start);
  PutU32(b, 112, p.colour_mid);
  PutU32(b, 116, p.colour_end);
  PutF32(b, 120, p.colour_variation);
  PutF32(b, 124, p.alpha_variation);
  PutF32(b, 128, p.mid_life_fraction);
  b[132] = p.oldest_on_top ? 1 : 0;
  return b;
}

// A plain effect: opaque white particles of size 1 that live `life` units,
// `rate` per unit for `duration` units, standing still.
inline ParticleParams SimpleParams(int rate, float duration, float life) {
  ParticleParams p;
  p.emission_rate = rate;
  p.emission_duration = duration;
  p.life_a = p.life_b = life;
  p.size_start = p.size_mid = p.size_end = 1;
  p.colour_start = p.colour_mid = p.colour_end = 0xFFFFFFFF;
  p.mid_life_fraction = 0.5f;
  p.end_frame = -1;
  p.draw_fx = 0x504;
  return p;
}

}  // namespace oxa::testing
