#include "particles/tx_object.h"

#include <cmath>

namespace oxa {

float TXObject::AngleTo(float px, float py) {
  // Same convention as particle directions: atan2 of the x difference over
  // the y difference.
  angle = std::atan2(px - x, py - y);
  return angle;
}

}  // namespace oxa
