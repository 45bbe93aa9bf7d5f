// Drifting rows: visible rows stack downwards 81 pixels apart, close up
// when a row above them is hidden, and drift one pixel a call, alternately
// left and right; after 42 pixels a row jumps back one cell width while its
// cells' contents move one place, so that it seems to run endlessly.
#include <vector>

#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "scene/image.h"

namespace oxa {

namespace {

constexpr int kRowHeight = 81;
constexpr int kCloseStep = 2;
constexpr int kBottomLimit = 410;
constexpr int kCellWidth = 82;
constexpr int kWrapLeft = -42;
constexpr int kWrapRight = 43;

int X(TOxaElement& e) {
  return NamedInt(e, "X");
}
int Y(TOxaElement& e) {
  return NamedInt(e, "Y");
}

// What a cell shows: the cell's own kind and its symbol's kind and state.
struct CellFace {
  int anim, symbol_anim;
  bool symbol_vis;
};

struct Cell {
  TOxaElement* cell;
  TOxaElement* symbol;
};

CellFace FaceOf(const Cell& c) {
  return {NamedInt(*c.cell, "ANIM"), NamedInt(*c.symbol, "ANIM"), c.symbol->vis};
}

void Show(const Cell& c, const CellFace& f) {
  SetNamedInt(*c.cell, "ANIM", f.anim);
  SetNamedInt(*c.symbol, "ANIM", f.symbol_anim);
  c.symbol->SetVis(f.symbol_vis);
}

// The row's cells with their symbols; false when a cell has none (the
// whole step then ends, before this row's contents change).
bool CellsOf(const TOxaElement& row, std::vector<Cell>& cells) {
  for (const auto& c : row.Children()) {
    TOxaElement* symbol = NamedElement(*c, "S");
    if (!symbol) return false;
    cells.push_back({c.get(), symbol});
  }
  return true;
}

// Moves every cell's face one place towards the start (left) or the end.
void Rotate(const std::vector<Cell>& cells, bool left) {
  if (cells.empty()) return;
  const size_t n = cells.size();
  if (left) {
    const CellFace first = FaceOf(cells[0]);
    for (size_t j = 0; j + 1 < n; ++j) Show(cells[j], FaceOf(cells[j + 1]));
    Show(cells[n - 1], first);
  } else {
    const CellFace last = FaceOf(cells[n - 1]);
    for (size_t j = n - 1; j > 0; --j) Show(cells[j], FaceOf(cells[j - 1]));
    Show(cells[0], last);
  }
}

// Drifts a row by d and wraps it; false when a cell has no symbol.
bool Drift(TOxaElement& row, int d) {
  SetNamedInt(row, "X", X(row) + d);
  if (X(row) < kWrapLeft) {
    std::vector<Cell> cells;
    if (!CellsOf(row, cells)) return false;
    Rotate(cells, true);
    SetNamedInt(row, "X", X(row) + kCellWidth);
  }
  if (X(row) >= kWrapRight) {
    std::vector<Cell> cells;
    if (!CellsOf(row, cells)) return false;
    Rotate(cells, false);
    SetNamedInt(row, "X", X(row) - kCellWidth);
  }
  return true;
}

}  // namespace

void StepDriftingRows(TOxaElement* board) {
  if (!dynamic_cast<TOxaImage*>(board)) return;
  int bottom = 0;
  int d = 1;
  for (const auto& child : board->Children()) {
    TOxaElement& row = *child;
    if (!row.vis) continue;
    d = -d;
    if (Y(row) > bottom) SetNamedInt(row, "Y", Y(row) - kCloseStep);
    if (Y(row) < bottom) SetNamedInt(row, "Y", bottom);
    bottom = Y(row) + kRowHeight;
    if (bottom > kBottomLimit) break;
    if (!Drift(row, d)) return;
  }
  if (bottom == 0) {
    WritePathValue(board->Parent() ? *board->Parent() : *board, "OXADB.LOGINTERFACE.WIN",
                   Value::Byte(1));
  }
}

void StepEnteringTile(TOxaElement* tile) {
  if (!dynamic_cast<TOxaImage*>(tile) || !tile->Parent()) return;
  const int a = Alpha(*tile);
  if (a < 255) {
    SetAlpha(*tile, a + 25);
    const Value s = NamedValue(*tile, "S");
    if (IsZero(s, *tile)) return;
    if (TOxaElement* symbol = ElementOf(s, *tile)) SetAlpha(*symbol, Alpha(*tile) / 4);
  }
  // The position comes from a named value a script variable could shadow.
  const int p = NamedInt(*tile, "PARPOS");
  const int count = static_cast<int>(tile->Parent()->Children().size());
  int limit = 10;
  if (p > 1 && p <= count) limit = X(*tile->Parent()->Children()[p - 2]) + 85;
  if (X(*tile) > limit) {
    SetNamedInt(*tile, "X", X(*tile) - 17);
    if (X(*tile) < limit) SetNamedInt(*tile, "X", limit);
  }
}

}  // namespace oxa
