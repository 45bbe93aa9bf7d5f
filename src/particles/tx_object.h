// TXObject: the positioned, turnable base of the particle engine's objects.
#pragma once

namespace oxa {

class TXObject {
 public:
  virtual ~TXObject() = default;

  // Advances the object by dt time units.
  virtual void Update(float dt) = 0;
  // Angle from the position to (px, py), in the engine's convention: 0
  // points down (+y), pi/2 right (+x). Stored in `angle` and returned.
  virtual float AngleTo(float px, float py);

  float x = 0, y = 0;
  float angle = 0;
};

}  // namespace oxa
