// State files from anywhere: reading must never crash, read past the data
// or allocate from an unchecked size, and applying what was read to a game
// tree must not either. A file read to its end encodes back to its bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "scene/db.h"
#include "scene/oxt_format.h"
#include "scene/state_io.h"
#include "scene/state_record.h"

namespace {

// A small tree with every element kind that saving treats apart.
const std::vector<std::uint8_t>& GameBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> out;
    std::string error;
    const bool built = oxa::BuildGameFile(R"(TOxaDB {
  InitScreen = 1
  TOxaScreen {
    Key = 1
    TOxaImage {
      Key = 2
    }
    TOxaText {
      Key = 3
    }
    TOxaImList {
      Key = 4
      RowCount = 2
      ColCount = 2
    }
    TOxaExScreen {
      Key = 5
    }
    TOxaAnim {
      Key = 6
    }
  }
})",
                                          out, error);
    if (!built) std::abort();
    return out;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  oxa::StateReader reader(bytes);
  oxa::StateRecord record;
  std::vector<std::uint8_t> encoded;
  for (;;) {
    const auto result = reader.Next(record);
    if (result == oxa::StateReader::Result::kDamaged) break;
    if (result == oxa::StateReader::Result::kEnd) {
      if (encoded != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();
      break;
    }
    oxa::AppendStateRecord(record, encoded);
  }
  oxa::TOxaDB root;
  root.LoadGameBytes(GameBytes());
  oxa::ApplyState(root, bytes);
  return 0;
}
