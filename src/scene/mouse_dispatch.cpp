#include "scene/mouse_dispatch.h"

#include "scene/db.h"

namespace oxa {

namespace {

TOxaElement* HitAt(TOxaDB& root, int x, int y) {
  TOxaElement* screen = root.globals.current_screen;
  if (screen == nullptr) return nullptr;
  for (std::int64_t layer = root.LayerMax(); layer >= root.LayerMin(); --layer) {
    if (TOxaElement* hit = screen->HitTest(static_cast<int>(layer), x, y, 0, 0)) return hit;
  }
  return nullptr;
}

void Hover(TOxaDB& root, TOxaElement* hit) {
  SceneGlobals& g = root.globals;
  if (g.mouse_down && g.hovered && g.hovered->ms_keep) return;
  if (hit == g.hovered) return;
  if (g.hovered) g.hovered->MouseOut();
  g.hovered = hit;
  if (hit) hit->MouseIn();
}

}  // namespace

void TrackMouse(TOxaDB& root, int x, int y) {
  SceneGlobals& g = root.globals;
  g.msdx = x - g.msx;
  g.msdy = y - g.msy;
  g.msx = x;
  g.msy = y;
}

void MouseMoveAt(TOxaDB& root, int x, int y) {
  TrackMouse(root, x, y);
  Hover(root, HitAt(root, x, y));
  if (root.globals.hovered) root.globals.hovered->MouseMove();
  root.MouseMove();
}

void MouseDownAt(TOxaDB& root, int x, int y) {
  root.globals.mouse_down = true;
  Hover(root, HitAt(root, x, y));
  TOxaElement* target = root.globals.hovered;
  if (target) target->MouseDown();
  if (!target || !target->no_ms_oxadb) root.MouseDown();
}

void MouseUpAt(TOxaDB& root, int x, int y) {
  root.globals.mouse_down = false;
  TOxaElement* target = root.globals.hovered;
  if (target) target->MouseUp();
  if (!target || !target->no_ms_oxadb) root.MouseUp();
  Hover(root, HitAt(root, x, y));
}

}  // namespace oxa
