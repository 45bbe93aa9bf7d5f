// Game files from anywhere: loading must never crash, read out of bounds or
// allocate from an unchecked size; dumping the text form must not either,
// and what it dumps must build back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "scene/db.h"
#include "scene/oxt_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  {
    oxa::TOxaDB root;
    root.LoadGameBytes(bytes);
  }
  std::string text, error;
  if (oxa::DumpGameFile(bytes, text, error)) {
    std::vector<std::uint8_t> rebuilt;
    if (!oxa::BuildGameFile(text, rebuilt, error)) std::abort();
    if (rebuilt != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();
  }
  return 0;
}
