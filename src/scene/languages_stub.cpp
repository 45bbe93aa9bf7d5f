#include "scene/db.h"
#include "scene/language_lookup.h"

namespace oxa {

// Text elements look their TextId up through the root's language file.
std::string LookupText(TOxaDB& root, const std::string& id) {
  return root.LookupText(id);
}

}  // namespace oxa
