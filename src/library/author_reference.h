// The author's reference (docs/reference.md), written from the tables the player itself runs
// on: the class table with its property rows, and the registered-function tables.
#pragma once

#include <string>

namespace oxa {

std::string AuthorReference();

}  // namespace oxa
