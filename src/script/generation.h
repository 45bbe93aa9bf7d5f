#pragma once
// Generation numbers: a fresh, never reused number for each change of a list's names, so that
// a remembered lookup can tell cheaply whether it still holds.

#include <cstdint>

namespace oxa {

// Every empty variable list has this generation: they all hold the same (no) names. So a list
// emptied and filled again the same way gets the same generations again.
inline constexpr uint64_t kEmptyGeneration = 1;

// Never 0 or kEmptyGeneration, never returned twice.
uint64_t NewGeneration();

}  // namespace oxa
