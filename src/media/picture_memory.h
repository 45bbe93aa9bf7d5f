// Pictures are a few megabytes each and come and go with every screen
// change. glibc hands such blocks straight back to the system when they are
// freed, so the next picture faults every page in afresh, which costs more
// than decoding it. Keeping freed memory in the heap avoids that.
#pragma once

namespace oxa {

// Process-wide and idempotent; does nothing where the C library has no
// such setting.
void KeepFreedPictureMemory();

}  // namespace oxa
