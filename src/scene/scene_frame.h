// One frame of the game after the logos: the current screen layer by
// layer, then either the loading screen over it (while a screen change
// loads) or the star field and the cursor element.
#pragma once

namespace oxa {

class TOxaDB;
class Canvas;

inline constexpr int kStarLayer = 1000;

// Draws (without clearing or presenting) the frame of the phase the root
// is in.
void DrawSceneFrame(TOxaDB& root);

}  // namespace oxa
