// Dragging a piece inside a tray: while the button is held on the piece it
// moves to the first point on the line towards the mouse (the mouse itself,
// then 1/2, 1/3 ... 1/100 of the way) that lies inside the tray and keeps
// clear of every other piece.
#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "scene/db.h"
#include "scene/image.h"

namespace oxa {

namespace {

struct TrayRules {
  double min_distance_sq;
  bool oval;
};

constexpr TrayRules kRoundTray = {2500, false};  // pieces 50 pixels apart
constexpr TrayRules kOvalTray = {784, true};     // 28 pixels apart

bool Inside(const TrayRules& r, double x, double y, double w, double h) {
  const double dx = x - w / 2, dy = y - h / 2;
  if (r.oval) return 4 * dx * dx / (w * w) + 4 * dy * dy / (h * h) < 0.8;
  const double radius = w / 2 - 50;
  return dx * dx + dy * dy < radius * radius;
}

bool ClearOfOthers(const TrayRules& r, const TOxaElement& tray, const TOxaElement& piece, double x,
                   double y) {
  for (const auto& c : tray.Children()) {
    if (c->id == piece.id) continue;
    const double dx = x - c->X(), dy = y - c->Y();
    if (dx * dx + dy * dy < r.min_distance_sq) return false;
  }
  return true;
}

void Drag(const TrayRules& r, TOxaElement* piece) {
  if (!dynamic_cast<TOxaImage*>(piece) || !piece->Parent() || !piece->Root()) return;
  if (IsZero(NamedValue(*piece, "MOUSEINDOWN"), *piece)) return;
  const TOxaElement& tray = *piece->Parent();
  const SceneGlobals& g = piece->Root()->globals;
  const double w = tray.GetSizeX(), h = tray.GetSizeY();
  const int bx = piece->X(), by = piece->Y();
  for (int k = 1; k <= 100; ++k) {
    const double nx = static_cast<double>(g.msx - tray.GetAbsX() - bx) / k + bx;
    const double ny = static_cast<double>(g.msy - tray.GetAbsY() - by) / k + by;
    if (!ClearOfOthers(r, tray, *piece, nx, ny)) continue;
    if (!Inside(r, nx, ny, w, h)) continue;
    SetNamed(*piece, "RX", Value::Float(nx));
    SetNamed(*piece, "RY", Value::Float(ny));
    return;
  }
}

}  // namespace

void DragInRoundTray(TOxaElement* piece) {
  Drag(kRoundTray, piece);
}
void DragInOvalTray(TOxaElement* piece) {
  Drag(kOvalTray, piece);
}

}  // namespace oxa
