// Where a particle system draws its random numbers. The game hands in its
// one generator, so that the same seed gives the same particles.
#pragma once

#include <cstdint>

namespace oxa {

struct RandomSource {
  double (*unit)();                         // 0 <= x < 1
  std::uint32_t (*below)(std::uint32_t n);  // 0 to n - 1 (0 for n = 0)
};

}  // namespace oxa
