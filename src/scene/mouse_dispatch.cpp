/*
 * Turns window mouse events into hook calls on the elements held in root.globals. A move records
 * position and delta, hit-tests the current screen and, unless the hover is kept, swaps the
 * hovered element with MouseOut and MouseIn before MouseMove runs on it and on the root. A press
 * probes nine points for a target that has a MouseDown hook, fires it, sets mouse_down and runs
 * the root's hook unless the hovered element blocks it; a release does the same with MouseUp.
 */
#include "scene/mouse_dispatch.h"

#include "scene/db.h"

namespace oxa {

namespace {

// A press probes around the point so that a small target a little beside
// the pointer still gets it.
constexpr int kProbe[9][2] = {{0, 0},  {-2, -2}, {-2, 0}, {-2, 2}, {0, -2},
                              {0, 2}, {2, -2},  {2, 0},  {2, 2}};

// The hover stays fixed only while the button is down over an element with MsKeep set.
bool HoverIsKept(const SceneGlobals& g) { return g.mouse_down && g.hovered && g.hovered->ms_keep; }

void RunRootUnlessBlocked(TOxaDB& root, void (TOxaElement::*op)()) {
  TOxaElement* hovered = root.globals.hovered;
  if (hovered == nullptr || !hovered->no_ms_oxadb) (root.*op)();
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
  SceneGlobals& g = root.globals;
  TOxaElement* screen = g.current_screen;
  if (screen == nullptr) return;
  TOxaElement* hit = HitTestLayers(root, *screen, x, y);
  if (!HoverIsKept(g) && hit != g.hovered) {
    if (g.hovered) g.hovered->MouseOut();
    g.hovered = hit;
    if (hit) hit->MouseIn();
  }
  if (g.hovered) g.hovered->MouseMove();
  root.MouseMove();
}

void MouseDownAt(TOxaDB& root, int x, int y) {
  SceneGlobals& g = root.globals;
  g.msx = x;
  g.msy = y;
  for (const auto& d : kProbe) {
    MouseMoveAt(root, x + d[0], y + d[1]);
    // The search stops at the first probe that lands on an element with MouseDown source; failing
    // that, the hover comes from the last probe, two pixels right and down.
    if (g.hovered && !g.hovered->HookSource(Hook::kMouseDown).empty()) break;
  }
  if (g.hovered) g.hovered->MouseDown();
  g.mouse_down = true;
  RunRootUnlessBlocked(root, &TOxaElement::MouseDown);
  // The exact point is tested again; now that mouse_down is set, an MsKeep element keeps the
  // hover.
  MouseMoveAt(root, x, y);
}

void MouseUpAt(TOxaDB& root, int x, int y) {
  SceneGlobals& g = root.globals;
  g.msx = x;
  g.msy = y;
  MouseMoveAt(root, x, y);
  if (g.hovered) g.hovered->MouseUp();
  RunRootUnlessBlocked(root, &TOxaElement::MouseUp);
  if (!HoverIsKept(g)) {
    g.mouse_down = false;
    MouseMoveAt(root, x, y);
  }
  g.mouse_down = false;
}

}  // namespace oxa
