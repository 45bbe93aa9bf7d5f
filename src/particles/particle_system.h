// TXParticleSystem: emits particles from its position for a set time and
// moves, ages, recolours and draws them, all as its parameter block says.
// Time is in effect time units; the effect element decides how many pass
// per tick.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "particles/particle.h"
#include "particles/particle_params.h"
#include "particles/tx_object.h"
#include "platform/canvas.h"
#include "platform/random_generator.h"

namespace oxa {

inline constexpr int kParticleCapacity = 5000;

class TXParticleSystem : public TXObject {
 public:
  // `image`: the particle texture, one pattern per frame; `random`: where
  // emission draws its values (the game's generator, which outlives it). One emitter at (0, 0) exists from the start.
  TXParticleSystem(ImageId image, RandomGenerator& random, int capacity = kParticleCapacity);

  // Parameters from a file (false when it does not exist) or from bytes
  // (false when there are none). A short block fills only what it covers.
  bool LoadFromFile(const std::string& path);
  bool LoadFromBytes(std::span<const std::uint8_t> bytes);

  void StartEmission();
  // Ends emission; with `clear` every live particle vanishes at once.
  void StopEmission(bool clear);
  void MoveBy(float dx, float dy);
  void MoveTo(float px, float py) { MoveBy(px - x, py - y); }
  // Stop (particles kept), move, start again: the emission clock restarts.
  void Restart(float px, float py);

  void Update(float dt) override;
  // Draws every live particle at (ox, oy) + its position; each colour is
  // ANDed with `mask`. Particles wholly outside the canvas are skipped.
  void Render(Canvas& canvas, float ox, float oy, Argb mask) const;

  bool Emitting() const { return emission_clock_ >= 0; }
  int Count() const { return static_cast<int>(particles_.size()); }
  int Capacity() const { return capacity_; }
  std::span<const Particle> Particles() const { return particles_; }
  ImageId Image() const { return image_; }
  void SetImage(ImageId image) { image_ = image; }

  ParticleParams params;
  std::vector<EmitterPoint> emitters;

 private:
  void Emit(int n);
  void EmitOne();
  // Advances one particle; false when it died.
  bool Advance(Particle& p, float dt) const;

  ImageId image_;
  RandomGenerator* random_;  // the game's; outlives the system
  int capacity_;
  std::vector<Particle> particles_;  // oldest first
  // What Render hands the canvas; kept so that drawing does not allocate.
  mutable std::vector<RotatedSprite> sprites_;
  float emission_clock_ = -1;     // time since the start; -1 when idle
  float emission_remainder_ = 0;  // fractional particle carried over
  Vec2F previous_;                // position at the end of the last update
};

}  // namespace oxa
