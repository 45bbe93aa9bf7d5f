#include "scene/language_lookup.h"

namespace oxa {

// Stand-in until the root reads language files.
std::string LookupText(TOxaDB&, const std::string&) {
  return {};
}

}  // namespace oxa
