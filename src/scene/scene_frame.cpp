/*
 * Draws one frame from the root's state: while loading, the current screen and then the loading
 * screen over it, layer by layer with no stars; otherwise the current screen with stars on each
 * layer, the star layer, and last the cursor at the mouse.
 */
#include "scene/scene_frame.h"

#include "scene/db.h"

namespace oxa {

namespace {
constexpr Argb kOpaqueWhite = 0xFFFFFFFF;

void DrawLayers(TOxaDB& root, TOxaElement* element, double ox, double oy, bool stars) {
  ForEachDrawPass(root, [&](std::int32_t layer) {
    if (element != nullptr) element->Render(layer, kOpaqueWhite, ox, oy);
    if (stars) root.StarsDraw(layer);
  });
}
}  // namespace

void DrawSceneFrame(TOxaDB& root) {
  SceneGlobals& g = root.globals;
  if (g.loading_mode) {
    DrawLayers(root, g.current_screen, 0, 0, false);
    if (TOxaElement* loading = root.FindByKey(root.loading_screen)) {
      DrawLayers(root, loading, 0, 0, false);
    }
    return;
  }
  if (g.current_screen != nullptr) DrawLayers(root, g.current_screen, 0, 0, true);
  // Drawn even when there is no current screen.
  root.StarsDraw(kStarLayer);
  if (g.cursor != nullptr) DrawLayers(root, g.cursor, g.msx, g.msy, false);
}

}  // namespace oxa
