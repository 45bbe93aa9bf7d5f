// The scene's mouse dispatch, in window client coordinates: hit tests from
// the highest layer down, hover tracking, press and release hooks.
#pragma once

namespace oxa {

class TOxaDB;

void MouseMoveAt(TOxaDB& root, int x, int y);
void MouseDownAt(TOxaDB& root, int x, int y);
void MouseUpAt(TOxaDB& root, int x, int y);
// Only the position bookkeeping of a move (MSX, MSY, MSDX, MSDY).
void TrackMouse(TOxaDB& root, int x, int y);

}  // namespace oxa
