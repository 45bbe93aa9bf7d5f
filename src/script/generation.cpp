#include "script/generation.h"

#include <atomic>

namespace oxa {

uint64_t NewGeneration() {
  // Each thread draws numbers from a block of its own, so the common case is a plain
  // increment rather than an atomic one (tables may be changed on every script call).
  constexpr uint64_t kBlock = uint64_t{1} << 32;
  static std::atomic<uint64_t> blocks{0};
  thread_local uint64_t next = 0, end = 0;
  if (next == end) {
    const uint64_t block = blocks.fetch_add(1, std::memory_order_relaxed);
    next = block * kBlock + kEmptyGeneration + 1;
    end = (block + 1) * kBlock;
  }
  return next++;
}

}  // namespace oxa
