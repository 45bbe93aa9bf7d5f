// The crossing test of the untangling puzzles, on whole-pixel points.
#pragma once

namespace oxa {

struct GraphPoint {
  long long x = 0, y = 0;
  bool operator==(const GraphPoint&) const = default;
};

struct GraphEdge {
  GraphPoint a, b;
};

// Edges that share an endpoint or are parallel never cross; an edge that
// touches another at a point (an end inside the other included) does.
bool EdgesCross(const GraphEdge& e, const GraphEdge& f);

}  // namespace oxa
