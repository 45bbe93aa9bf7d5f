// Falling tile columns: the column's children are its tiles, the bottom
// one first. Tiles fall until they rest on the tile below or on the floor,
// special kinds fall through into the column's bin, and emptied places
// (alpha 0) are refilled above the column with a random kind.
#include <algorithm>
#include <string>
#include <vector>

#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "scene/image.h"

namespace oxa {

namespace {

struct ColumnRules {
  bool fades_overlays;  // tiles carry a marker (child 0) and an overlay (child 1)
  int respawn_gap;      // a refilled tile starts this far above the top one
  const char* kinds_path;
  int fade_from_y;  // tiles fade in from this height on
  int floor_y;      // ordinary tiles rest here
  int tile_gap;     // a tile rests this far above the one below
  int fall_step;
  int fade_step;
};

constexpr ColumnRules kTileColumn = {true, 50, ".COLS", 0, 400, 50, 10, 25};
constexpr ColumnRules kBallColumn = {false, 70, "..COLS", -630, 0, 70, 14, 25};

// Special tiles leave through the floor into the bin.
bool IsSpecial(const ColumnRules& r, int kind) {
  return r.fades_overlays ? kind > 11 : kind == 4;
}
int BinY(const ColumnRules& r) {
  return r.fades_overlays ? 450 : 70;
}

int Y(TOxaElement& e) {
  return NamedInt(e, "Y");
}
void SetY(TOxaElement& e, int v) {
  SetNamedInt(e, "Y", v);
}
int Kind(TOxaElement& e) {
  return NamedInt(e, "ANIM");
}

std::vector<TOxaElement*> Tiles(const TOxaElement& column) {
  std::vector<TOxaElement*> tiles;
  for (const auto& c : column.Children()) tiles.push_back(c.get());
  return tiles;
}

// Overlays tagged "*" fade in, the others out, 50 a step in byte
// arithmetic (an overlay at 240 goes on to 34).
void FadeOverlays(const TOxaElement& column) {
  const auto tiles = Tiles(column);
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    TOxaElement& overlay = *(*it)->Children()[1];
    const int a = Alpha(overlay);
    if (overlay.tag == "*") {
      if (a < 250) SetAlpha(overlay, a + 50);
    } else if (a > 0) {
      SetAlpha(overlay, a - 50);
    }
  }
}

void ReportMovement(TOxaElement& column) {
  WritePathValue(column, "MOVING", Value::Byte(1));
  WritePathValue(column, ".MOVING", Value::Byte(1));
}

void Respawn(const ColumnRules& r, TOxaElement& column, TOxaElement& tile) {
  int top = 1000;
  for (const auto& c : column.Children()) top = std::min(top, Y(*c));
  SetY(tile, top - r.respawn_gap);
  tile.MoveToFront();
  SetAlpha(tile, 5);
  const int kind = RandomDraw(column, PathInt(column, r.kinds_path));
  SetNamedInt(tile, "ANIM", kind);
  if (r.fades_overlays) SetNamedInt(*tile.Children()[1], "ANIM", kind + 6);
  ReportMovement(column);
}

void FadeIn(const ColumnRules& r, TOxaElement& column, TOxaElement& tile) {
  const int a = Alpha(tile);
  if (a >= 255 || Y(tile) < r.fade_from_y) return;
  if (r.fades_overlays && tile.Children()[0]->vis) return;
  SetAlpha(tile, a + r.fade_step);
  ReportMovement(column);
}

void Fall(const ColumnRules& r, TOxaElement& column, int i, TOxaElement& tile) {
  const bool special = IsSpecial(r, Kind(tile));
  if (!(Y(tile) < r.floor_y || (special && Y(tile) < BinY(r)))) return;
  bool blocked = false;
  if (i > 0) {
    TOxaElement& below = *column.Children()[i - 1];
    blocked = Y(below) == Y(tile) + r.tile_gap && Alpha(below) > 0;
  }
  if (!blocked) {
    SetY(tile, Y(tile) + r.fall_step);
    ReportMovement(column);
  }
  if (special && Y(tile) >= BinY(r)) {
    WritePathValue(column, ".B" + column.tag + ".VIS", Value::Byte(1));
    SetAlpha(tile, 0);
  }
}

void StepColumn(const ColumnRules& r, TOxaElement* column) {
  if (!dynamic_cast<TOxaImage*>(column) || !column->Parent()) return;
  if (r.fades_overlays) {
    // Tiles without their marker and overlay: a layout this column cannot run.
    for (const auto& t : column->Children()) {
      if (t->Children().size() < 2) return;
    }
    FadeOverlays(*column);
  }
  if (IsZero(PathValue(*column, "MOVING"), *column)) return;
  WritePathValue(*column, "MOVING", Value::Byte(0));
  // Respawned tiles move to the end of the list, past the positions still
  // to be visited, so indexing the current list stays valid.
  for (int i = static_cast<int>(column->Children().size()) - 1; i >= 0; --i) {
    TOxaElement& tile = *column->Children()[i];
    if (Alpha(tile) == 0) {
      Respawn(r, *column, tile);
      continue;
    }
    FadeIn(r, *column, tile);
    Fall(r, *column, i, tile);
  }
}

}  // namespace

void StepTileColumn(TOxaElement* column) {
  StepColumn(kTileColumn, column);
}
void StepBallColumn(TOxaElement* column) {
  StepColumn(kBallColumn, column);
}

}  // namespace oxa
