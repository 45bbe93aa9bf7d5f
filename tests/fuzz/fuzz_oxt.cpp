// The text form from authors: building must never crash, and what builds
// must load.
#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/db.h"
#include "scene/oxt_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (oxa::BuildGameFile(std::string_view(reinterpret_cast<const char*>(data), size), bytes,
                         error)) {
    oxa::TOxaDB root;
    root.LoadGameBytes(bytes);
  }
  return 0;
}
