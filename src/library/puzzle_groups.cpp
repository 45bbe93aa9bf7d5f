// Groups of equal tiles in the 9 x 9 grid formed by the rows "L1" to "L9"
// beside the calling element: every cell of a group of three or more
// orthogonally connected cells of one kind gets the group's number as its
// Tag, every other cell "x"; then the element's mouse-move hook reacts.
#include <array>
#include <string>

#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "platform/ascii_case.h"
#include "scene/element.h"

namespace oxa {

namespace {

constexpr int kSide = 9;
constexpr int kHighlight = 6;  // kinds 6..11 are kinds 0..5 highlighted
constexpr int kUnlabelled = -1;
constexpr int kAlone = -2;  // "x"

using Grid = std::array<std::array<TOxaElement*, kSide>, kSide>;

// Rows are looked up by Id ignoring case among the element's siblings. A
// missing row or cell leaves everything as it is.
bool FindGrid(const TOxaElement& e, Grid& grid) {
  const TOxaElement* parent = e.Parent();
  if (!parent) return false;
  for (int r = 0; r < kSide; ++r) {
    const std::string id = "L" + std::to_string(r + 1);
    const TOxaElement* row = nullptr;
    for (const auto& c : parent->Children()) {
      if (ToUpperAscii(c->id) == id) {
        row = c.get();
        break;
      }
    }
    if (!row || row->Children().size() < kSide) return false;
    for (int c = 0; c < kSide; ++c) grid[r][c] = row->Children()[c].get();
  }
  return true;
}

struct Labels {
  std::array<std::array<int, kSide>, kSide> kind;
  std::array<std::array<int, kSide>, kSide> label;
};

// One labelling pass; true when two labelled neighbours had to be merged.
bool LabelPass(Labels& m) {
  bool changed = false;
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      int& x = m.label[r][c];
      if (x == kAlone) continue;
      bool grouped = x != kUnlabelled;
      if (!grouped) x = r + kSide * c;
      auto join = [&](int nr, int nc) {
        if (m.kind[nr][nc] != m.kind[r][c]) return;
        grouped = true;
        int& n = m.label[nr][nc];
        if (n == kUnlabelled) {
          n = x;
        } else if (n >= 0 && n != x) {
          n = x = std::max(n, x);
          changed = true;
        }
      };
      if (r < kSide - 1) join(r + 1, c);
      if (c < kSide - 1) join(r, c + 1);
      if (!grouped) x = kAlone;
    }
  }
  return changed;
}

void DropSmallGroups(Labels& m) {
  std::array<int, kSide * kSide> count{};
  for (const auto& row : m.label) {
    for (int l : row) {
      if (l >= 0) ++count[l];
    }
  }
  for (auto& row : m.label) {
    for (int& l : row) {
      if (l >= 0 && count[l] <= 2) l = kAlone;
    }
  }
}

}  // namespace

void MarkTileGroups(TOxaElement* e) {
  Grid grid;
  if (!e || !FindGrid(*e, grid)) return;
  Labels m;
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      TOxaElement& cell = *grid[r][c];
      int kind = NamedInt(cell, "ANIM");
      if (kind >= kHighlight && kind <= 2 * kHighlight - 1) {
        kind -= kHighlight;
        SetNamedInt(cell, "ANIM", kind);
      }
      m.kind[r][c] = kind;
      m.label[r][c] = kUnlabelled;
    }
  }
  // Labels only grow, so the passes end.
  while (LabelPass(m)) {
  }
  DropSmallGroups(m);
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      const int l = m.label[r][c];
      SetNamed(*grid[r][c], "TAG", Value::String(l >= 0 ? std::to_string(l) : "x"));
    }
  }
  WritePathValue(*e, "MMX", Value::Integer(-1));
  e->MouseMove();
}

}  // namespace oxa
