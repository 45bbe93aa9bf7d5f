// The parameter block of a particle effect: 136 bytes, little-endian, as
// the effect editor writes it. It sets everything a particle system does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/canvas.h"

namespace oxa {

inline constexpr std::size_t kParticleParamsSize = 136;

// Floats are single precision, angles radians, colours ARGB. Each "a/b"
// pair is the range a per-particle value is drawn from.
struct ParticleParams {
  std::int32_t start_frame = 0;
  std::int32_t end_frame = 0;  // < 0 or == start_frame: no frame animation
  DrawFx draw_fx = 0;
  std::int32_t emission_rate = 0;  // particles per time unit
  float emission_duration = 0;     // <= 0: a start emits nothing
  float life_a = 0, life_b = 0;
  float direction = 0;  // 0 points down (+y), pi/2 right (+x)
  float spread = 0;
  bool follow_movement = false;  // direction relative to the system's last move
  float speed_a = 0, speed_b = 0;
  float gravity_a = 0, gravity_b = 0;
  float radial_a = 0, radial_b = 0;
  float tangential_a = 0, tangential_b = 0;
  float size_start = 0, size_mid = 0, size_end = 0, size_variation = 0;
  float spin_start = 0, spin_mid = 0, spin_end = 0, spin_variation = 0;
  Argb colour_start = 0, colour_mid = 0, colour_end = 0;
  float colour_variation = 0;
  float alpha_variation = 0;
  float mid_life_fraction = 0;
  bool oldest_on_top = false;  // draw newest first so the oldest end on top
};

// Fills `out` from the first 136 bytes of `bytes`; a shorter block fills
// only what it covers and leaves the rest zero. False, `out` untouched,
// when `bytes` is empty.
bool ReadParticleParams(std::span<const std::uint8_t> bytes, ParticleParams& out);

// Reads the block from the start of a file; false when the file does not
// exist or holds no byte. Only the first 136 bytes are read.
bool LoadParticleParamsFile(const std::string& path, ParticleParams& out);

}  // namespace oxa
