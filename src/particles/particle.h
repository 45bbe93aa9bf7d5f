// One live particle, as the system keeps it in its array. Plain data: the
// system owns every rule that changes it.
#pragma once

namespace oxa {

struct Vec2F {
  float x = 0, y = 0;
};

// Colour channels as floats 0..255 in the order blue, green, red, alpha.
struct ColourF {
  float c[4] = {0, 0, 0, 0};
};

struct Particle {
  float frame = 0, frame_speed = 0;
  Vec2F position;
  Vec2F spawn_offset;  // system position minus particle position at birth
  Vec2F velocity;
  float gravity = 0, radial = 0, tangential = 0;
  float spin = 0, spin_speed = 0;
  float size = 0, size_speed = 0;
  ColourF colour;
  ColourF colour_speed;
  float age = 0, mid = 0, life = 0;
};

// Offsets from the system origin at which particles appear.
struct EmitterPoint {
  int x = 0, y = 0;
};

}  // namespace oxa
