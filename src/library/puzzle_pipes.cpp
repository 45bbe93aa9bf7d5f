// The pipe puzzle: 6 x 6 tiles whose Tag lists their openings ("1" open)
// for sides 1 to 4 (towards b + 1, a + 1, b - 1, a - 1). Tiles turn in
// steps of 10 degrees once a script has started a turn; water flows from
// the entrance left of cell (0, 0) and must reach the exit below cell
// (5, 5) without leaking.
#include <array>
#include <string>

#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "scene/image.h"

namespace oxa {

namespace {

constexpr int kSize = 6;
constexpr int kTurnStep = 10;

using Board = std::array<std::array<TOxaElement*, kSize>, kSize>;

// cell(a, b) = child b of child a. False when the element does not hold a
// full 6 x 6 board: such boards are left alone.
bool CollectBoard(const TOxaElement& e, Board& board) {
  if (e.Children().size() < kSize) return false;
  for (int a = 0; a < kSize; ++a) {
    const TOxaElement& row = *e.Children()[a];
    if (row.Children().size() < kSize) return false;
    for (int b = 0; b < kSize; ++b) board[a][b] = row.Children()[b].get();
  }
  return true;
}

// The first four characters of a Tag, missing ones closed.
std::string Openings(const std::string& tag) {
  std::string o = tag.substr(0, 4);
  o.resize(4, '0');
  return o;
}

long long RoundedAngle(TOxaElement& cell) {
  double angle = 0;
  if (!ToFloat(NamedValue(cell, "ANGLE"), angle)) return 0;
  std::int64_t r = 0;
  return RoundToInt64(angle, r) ? r : 0;
}

// Advances turns in progress; a completed quarter turn moves every opening
// one side on.
void AdvanceTurns(const Board& board) {
  for (const auto& row : board) {
    for (TOxaElement* cell : row) {
      if (RoundedAngle(*cell) % 90 == 0) continue;
      double angle = 0;
      ToFloat(NamedValue(*cell, "ANGLE"), angle);
      SetNamed(*cell, "ANGLE", Value::Float(angle + kTurnStep));
      if (RoundedAngle(*cell) % 90 != 0) continue;
      const std::string o = Openings(cell->tag);
      SetNamed(*cell, "TAG", Value::String(o.substr(3, 1) + o.substr(0, 3)));
    }
  }
}

// The board with a closed border, indexed from -1 to 6 in both directions.
struct FlowModel {
  std::array<std::array<std::string, kSize + 2>, kSize + 2> openings;
  std::array<std::array<bool, kSize + 2>, kSize + 2> visited{};
  bool connected = false;
  bool leaked = false;
  int leak_a = 0, leak_b = 0, leak_angle = 0;

  bool Open(int a, int b, int side) const { return openings[a + 1][b + 1][side - 1] == '1'; }
  bool& Visited(int a, int b) { return visited[a + 1][b + 1]; }
};

constexpr int kStepA[] = {0, 1, 0, -1};  // sides 1..4
constexpr int kStepB[] = {1, 0, -1, 0};

int FacingSide(int side) {
  return (side + 1) % 4 + 1;
}

// Depth is bounded by the 36 inside cells: every call marks a new one.
void Visit(FlowModel& m, int a, int b) {
  if (m.Visited(a, b)) return;
  m.Visited(a, b) = true;
  for (int side = 1; side <= 4; ++side) {
    if (!m.Open(a, b, side)) continue;
    const int na = a + kStepA[side - 1], nb = b + kStepB[side - 1];
    if (m.Open(na, nb, FacingSide(side))) {
      Visit(m, na, nb);
    } else {
      m.connected = false;
      m.leaked = true;
      m.leak_a = a;
      m.leak_b = b;
      m.leak_angle = 90 * (side - 1);
    }
  }
}

FlowModel Flow(const Board& board) {
  FlowModel m;
  for (auto& row : m.openings) row.fill("0000");
  for (int a = 0; a < kSize; ++a) {
    for (int b = 0; b < kSize; ++b) m.openings[a + 1][b + 1] = Openings(board[a][b]->tag);
  }
  // Entrance (-1, 0) and exit (6, 5): open on every side, already visited.
  m.openings[0][1] = m.openings[kSize + 1][kSize] = "1111";
  m.Visited(-1, 0) = m.Visited(kSize, kSize - 1) = true;
  if (m.Open(0, 0, 4)) {
    m.connected = true;
    Visit(m, 0, 0);
  }
  return m;
}

void ShowFlow(const Board& board, const Board& overlay, FlowModel& m) {
  for (int a = 0; a < kSize; ++a) {
    for (int b = 0; b < kSize; ++b) {
      TOxaElement& cell = *board[a][b];
      TOxaElement& over = *overlay[a][b];
      SetNamed(over, "ANGLE", NamedValue(cell, "ANGLE"));
      SetNamedInt(over, "ANIM", NamedInt(cell, "ANIM") + 6);
      SetAlpha(over, m.Visited(a, b) ? 255 : 0);
    }
  }
}

}  // namespace

void StepPipeBoard(TOxaElement* e) {
  if (!dynamic_cast<TOxaImage*>(e)) return;
  Board board, overlay;
  TOxaElement* over = PathElement(*e, ".LL");
  if (!over || !CollectBoard(*e, board) || !CollectBoard(*over, overlay)) return;
  TOxaElement* end = PathElement(*e, ".END");
  TOxaElement* leak_marker = PathElement(*e, ".PROT");

  AdvanceTurns(board);
  FlowModel m = Flow(board);
  ShowFlow(board, overlay, m);

  if (!end) return;
  const bool at_exit = m.Open(kSize - 1, kSize - 1, 2) && m.Visited(kSize - 1, kSize - 1);
  SetAlpha(*end, at_exit ? 255 : 0);
  if (at_exit && m.connected) WritePathValue(*e, "OXADB.LOGINTERFACE.WIN", Value::Byte(1));

  if (!leak_marker) return;
  leak_marker->SetVis(m.leaked);
  if (!m.leaked) return;
  SetNamedInt(*leak_marker, "X", 141 + 75 * m.leak_a);
  SetNamedInt(*leak_marker, "Y", 506 - 75 * m.leak_b);
  SetNamedInt(*leak_marker, "ANGLE", m.leak_angle);
}

}  // namespace oxa
