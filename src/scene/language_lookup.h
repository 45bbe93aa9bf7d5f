// The language text for an id "Section.Key" (or "Key" in section
// "Default"); empty when there is none.
#pragma once

#include <string>

namespace oxa {

class TOxaDB;

std::string LookupText(TOxaDB& root, const std::string& id);

}  // namespace oxa
