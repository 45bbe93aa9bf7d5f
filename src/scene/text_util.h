// The scene's one rounding rule. (Names compare ignoring ASCII case:
// platform/ascii_case.h.)
#pragma once

#include <cmath>
#include <cstdint>

namespace oxa {

// Rounds to the nearest integer, halves to even (the player's one rounding rule).
inline std::int64_t RoundHalfEven(long double v) {
  return std::llrint(v);
}

}  // namespace oxa
