#include "scene/db.h"

namespace oxa {

// The star field: advanced once per tick, drawn after each layer.
void TOxaDB::StarsUpdate() {}
void TOxaDB::StarsDraw(int) {}

}  // namespace oxa
