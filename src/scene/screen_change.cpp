#include "scene/db.h"

namespace oxa {

// A screen change completes by leaving loading mode.
void TOxaDB::FinishScreenChange() { globals.loading_mode = false; }

}  // namespace oxa
