#include "particles/particle_system.h"

namespace oxa {

TXParticleSystem::TXParticleSystem(ImageId image, RandomGenerator& random, int capacity)
    : image_(image), random_(&random), capacity_(capacity > 0 ? capacity : 0) {
  emitters.push_back(EmitterPoint{0, 0});
}

bool TXParticleSystem::LoadFromFile(const std::string& path) {
  return LoadParticleParamsFile(path, params);
}

bool TXParticleSystem::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  return ReadParticleParams(bytes, params);
}

void TXParticleSystem::StartEmission() {
  if (emitters.empty()) return;
  emission_clock_ = params.emission_duration > 0 ? 0.0f : -1.0f;
}

void TXParticleSystem::StopEmission(bool clear) {
  emission_clock_ = -1;
  if (clear) particles_.clear();
}

void TXParticleSystem::MoveBy(float dx, float dy) {
  // While emitting, the next update spreads its particles along the path
  // from here; otherwise the system simply appears at the new place.
  if (Emitting()) {
    previous_ = Vec2F{x, y};
  } else {
    previous_ = Vec2F{x + dx, y + dy};
  }
  x += dx;
  y += dy;
}

void TXParticleSystem::Restart(float px, float py) {
  StopEmission(false);
  MoveTo(px, py);
  StartEmission();
}

}  // namespace oxa
