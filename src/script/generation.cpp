#include "script/generation.h"

#include <atomic>

namespace oxa {

uint64_t NewGeneration() {
  static std::atomic<uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace oxa
