#include "media/picture_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace oxa {

namespace {
// Blocks up to this size come from the heap (glibc's ceiling on 64-bit).
constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
// Free memory kept at the top of the heap: a few full-screen pictures.
constexpr int kKeptFreeMemory = 64 * 1024 * 1024;
}  // namespace

void KeepFreedPictureMemory() {
#if defined(__GLIBC__)
  static const bool done = [] {
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
    return true;
  }();
  (void)done;
#endif
}

}  // namespace oxa
