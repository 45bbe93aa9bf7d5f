#pragma once
// Generation numbers: a fresh, never reused number for each change of a list's names, so that
// a remembered lookup can tell cheaply whether it still holds.

#include <cstdint>

namespace oxa {

uint64_t NewGeneration();

}  // namespace oxa
