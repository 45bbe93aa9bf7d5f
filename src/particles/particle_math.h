// Small numeric rules shared by emission, update and drawing of particles.
#pragma once

#include <climits>
#include <cmath>

#include "particles/particle.h"
#include "platform/random_generator.h"
#include "platform/canvas.h"

namespace oxa::particle_math {

// Uniform between a and b: min(a, b) + r * |b - a|, r in [0, 1) from the
// source (one draw).
inline float Uniform(RandomGenerator& random, float a, float b) {
  const double lo = a < b ? a : b;
  return static_cast<float>(lo + random.Unit() * std::fabs(static_cast<double>(b) - a));
}

// Change per time unit that takes a value `delta` further in `time`. A
// stage of no (or no valid) length has no change: effect files with a zero
// life or a zero mid-life fraction must not divide by zero.
inline float Rate(float delta, float time) {
  return time > 0 ? delta / time : 0.0f;
}

// Colour channels live in 0..255. An alpha pushed above 255 is stored as
// 254, as effect files have always been shown. NaN counts as 0.
inline float ClampChannel(float v) {
  if (!(v > 0)) return 0;
  return v > 255 ? 255.0f : v;
}
inline float ClampAlpha(float v) {
  if (!(v > 0)) return 0;
  return v > 255 ? 254.0f : v;
}

// Channel i of an ARGB word in the particle order: blue, green, red, alpha.
inline float ChannelOf(Argb colour, int i) {
  return static_cast<float>((colour >> (8 * i)) & 0xFFu);
}

inline ColourF Clamped(ColourF c) {
  for (int i = 0; i < 3; ++i) c.c[i] = ClampChannel(c.c[i]);
  c.c[3] = ClampAlpha(c.c[3]);
  return c;
}

// Packs channels (already in 0..255) rounded half to even into ARGB.
inline Argb Pack(const ColourF& c) {
  Argb out = 0;
  for (int i = 0; i < 4; ++i) {
    out |= static_cast<Argb>(std::nearbyint(ClampChannel(c.c[i]))) << (8 * i);
  }
  return out;
}

// Truncates toward zero; NaN gives 0 and values beyond int are held at its
// limits, so no float-to-int conversion is ever undefined.
inline int TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

}  // namespace oxa::particle_math
