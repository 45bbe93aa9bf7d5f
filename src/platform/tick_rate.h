// The game's clock: everything that moves with time (scripts, animations,
// particle effects) advances in ticks at this fixed rate.
#pragma once

namespace oxa {

inline constexpr double kTicksPerSecond = 30;

}  // namespace oxa
