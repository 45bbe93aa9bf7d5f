// The game's one random generator as the source particle systems draw from.
#pragma once

#include "particles/random_source.h"
#include "script/random_gen.h"

namespace oxa {

inline constexpr RandomSource kGameRandom{RandomUnit, RandomBelow};

}  // namespace oxa
