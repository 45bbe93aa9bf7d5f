// The untangling puzzles: draggable nodes joined by fixed edges; the board
// is solved when no two edges cross. Crossing edges are drawn in blue,
// the others in green, both under a pulsing additive glow.
#include <cmath>
#include <vector>

#include "library/puzzle_access.h"
#include "library/puzzle_crossing.h"
#include "library/puzzle_functions.h"
#include "scene/image.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {

struct GraphShape {
  int nodes;
  int half;       // half a node's size: the point is the node's centre
  bool hub_pair;  // ten-node graph: two hubs, each on half of the ring
};

constexpr GraphShape kTenNodes = {10, 25, true};
constexpr GraphShape kNineNodes = {9, 13, false};

using Edge = GraphEdge;

constexpr Argb kCrossing = 0x7F0000FF;
constexpr Argb kClear = 0x7F00FF00;
constexpr float kHalfBand = 3;

// The edges of the graph in drawing order; false when the board does not
// hold the nodes the graph needs.
bool BuildEdges(const GraphShape& g, TOxaElement* board, std::vector<Edge>& edges) {
  if (!board || board->Children().empty()) return false;
  const TOxaElement& holder = *board->Children()[0];
  if (!dynamic_cast<const TOxaImage*>(&holder)) return false;
  if (static_cast<int>(holder.Children().size()) < g.nodes) return false;
  std::vector<GraphPoint> p;
  for (int i = 0; i < g.nodes; ++i) {
    const TOxaElement& n = *holder.Children()[i];
    p.push_back({static_cast<long long>(n.GetAbsX()) + g.half,
                 static_cast<long long>(n.GetAbsY()) + g.half});
  }
  for (int i = 0; i < 8; ++i) edges.push_back({p[i], p[(i + 1) % 8]});
  if (g.hub_pair) {
    for (int j = 0; j < 4; ++j) edges.push_back({p[j], p[8]});
    for (int k = 4; k < 8; ++k) edges.push_back({p[k], p[9]});
    edges.push_back({p[8], p[9]});
  } else {
    for (int j = 0; j < 8; ++j) edges.push_back({p[j], p[8]});
  }
  return true;
}

std::vector<bool> MarkCrossings(const std::vector<Edge>& edges) {
  std::vector<bool> crossing(edges.size(), false);
  for (size_t i = 0; i < edges.size(); ++i) {
    for (size_t j = 0; j < edges.size(); ++j) {
      if (i != j && EdgesCross(edges[i], edges[j])) crossing[i] = crossing[j] = true;
    }
  }
  return crossing;
}

void FillBand(Canvas& canvas, const Edge& e, Argb colour, DrawFx fx) {
  const float x1 = static_cast<float>(e.a.x), y1 = static_cast<float>(e.a.y);
  const float x2 = static_cast<float>(e.b.x), y2 = static_cast<float>(e.b.y);
  // The x difference comes first: the band is turned from the vertical.
  const float o = std::atan2(x2 - x1, y2 - y1);
  const float c = kHalfBand * std::cos(o), s = kHalfBand * std::sin(o);
  const PointF a{x1 + c, y1 - s}, b{x1 - c, y1 + s}, cc{x2 + c, y2 - s}, d{x2 - c, y2 + s};
  canvas.FillTriangle(a, b, cc, colour, fx);
  canvas.FillTriangle(cc, d, b, colour, fx);
}

// Grey of the glow: falls from 112 to 83 and climbs back over 60 ticks of
// the script's "DT" counter.
Argb GlowColour(TOxaElement& board) {
  const int t = NamedInt(board, "DT") % 60;
  const int g = t < 30 ? 112 - t : t - 30 + 83;
  return 0xFF000000u + static_cast<Argb>(g) * 0x010101u;
}

void DrawGraph(const GraphShape& g, TOxaElement* board) {
  std::vector<Edge> edges;
  if (!BuildEdges(g, board, edges)) return;
  Canvas* canvas = SceneCanvas(*board);
  if (!canvas) return;
  const std::vector<bool> crossing = MarkCrossings(edges);
  const Argb glow = GlowColour(*board);
  canvas->SetAntialias(true);
  for (size_t i = 0; i < edges.size(); ++i) {
    FillBand(*canvas, edges[i], crossing[i] ? kCrossing : kClear, kFxBlend);
    FillBand(*canvas, edges[i], glow, kFxAdd);
  }
}

void CheckGraph(const GraphShape& g, TOxaElement* board) {
  std::vector<Edge> edges;
  if (!BuildEdges(g, board, edges)) return;
  bool any = false;
  for (bool c : MarkCrossings(edges)) any = any || c;
  WritePathValue(*board, "WIN", Value::Byte(any ? 0 : 1));
}

}  // namespace

void DrawTenNodeGraph(TOxaElement* board) {
  DrawGraph(kTenNodes, board);
}
void CheckTenNodeGraph(TOxaElement* board) {
  CheckGraph(kTenNodes, board);
}
void DrawNineNodeGraph(TOxaElement* board) {
  DrawGraph(kNineNodes, board);
}
void CheckNineNodeGraph(TOxaElement* board) {
  CheckGraph(kNineNodes, board);
}

}  // namespace oxa
