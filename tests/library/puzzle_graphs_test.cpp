// The untangling puzzles: the crossing test, the win flag and the bands
// drawn for each edge.
#include "library/puzzle_crossing.h"
#include "puzzle_fixture.h"
#include "support/recording_canvas.h"

namespace oxa::testing {
namespace {

struct CrossCase {
  const char* what;
  GraphEdge e, f;
  bool cross;
};

TEST(EdgesCross, TableOfCases) {
  const CrossCase cases[] = {
      {"an X", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true},
      {"shared endpoint", {{0, 0}, {10, 10}}, {{10, 10}, {20, 0}}, false},
      {"shared endpoint, overlapping", {{0, 0}, {10, 0}}, {{0, 0}, {5, 0}}, false},
      {"end touching inside the other", {{0, 0}, {10, 0}}, {{5, 0}, {5, 10}}, true},
      {"collinear overlap", {{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, false},
      {"boxes apart", {{0, 0}, {10, 10}}, {{20, 0}, {30, 10}}, false},
      {"boxes overlap, lines miss", {{0, 0}, {10, 10}}, {{6, 0}, {10, 3}}, false},
      {"reversed directions", {{10, 10}, {0, 0}}, {{10, 0}, {0, 10}}, true},
      {"far apart coordinates",
       {{-2000000000, 0}, {2000000000, 0}},
       {{0, -2000000000}, {0, 2000000000}},
       true},
  };
  for (const CrossCase& c : cases) {
    EXPECT_EQ(EdgesCross(c.e, c.f), c.cross) << c.what;
    EXPECT_EQ(EdgesCross(c.f, c.e), c.cross) << c.what << " (swapped)";
  }
}

// Records the triangles drawn on top of the offscreen canvas.
class TriangleCanvas : public RecordingCanvas {
 public:
  TriangleCanvas() : RecordingCanvas(64, 64) {}
  struct Triangle {
    PointF a, b, c;
    Argb colour;
    DrawFx fx;
    bool antialias;
  };
  std::vector<Triangle> triangles;
  void FillTriangle(PointF a, PointF b, PointF c, Argb colour, DrawFx fx) override {
    triangles.push_back({a, b, c, colour, fx, Antialias()});
  }
};

class GraphTest : public PuzzleTest {
 protected:
  // A ten-node board without crossings: ring nodes 0..3 along the top,
  // 4..7 along the bottom, hub 8 above hub 9 in the middle.
  void SetUp() override {
    PuzzleTest::SetUp();
    root->Context().canvas = &canvas;
    board = Image(screen, "BOARD", 10, 0);
    Var(board, "WIN", Value::Byte(7));
    TOxaImage* holder = Image(board, "N");
    const int xy[10][2] = {{100, 100}, {200, 50},  {300, 50},  {400, 100}, {400, 300},
                           {300, 350}, {200, 350}, {100, 300}, {250, 150}, {250, 250}};
    for (const auto& p : xy) nodes.push_back(Image(holder, "P", p[0], p[1]));
  }

  TriangleCanvas canvas;
  TOxaImage* board = nullptr;
  std::vector<TOxaImage*> nodes;
};

TEST_F(GraphTest, WinFlagFollowsTheLayout) {
  CheckTenNodeGraph(board);
  EXPECT_EQ(Text(board, "WIN"), "1");
  nodes[8]->SetPos(250, 20);  // hub 8 dragged across the ring edge 1-2
  CheckTenNodeGraph(board);
  EXPECT_EQ(Text(board, "WIN"), "0");
  EXPECT_EQ(NamedValue(*board, "WIN").kind, ValueKind::kByte);
}

TEST_F(GraphTest, NineNodeGraphJoinsEveryRingNodeToTheHub) {
  // Nodes 0..7 on the ring, node 8 inside: solved. Node 8 outside: the
  // spokes to the far side cut the ring.
  TOxaElement::Destroy(nodes[9]);
  nodes[8]->SetPos(250, 200);
  CheckNineNodeGraph(board);
  EXPECT_EQ(Text(board, "WIN"), "1");
  nodes[8]->SetPos(600, 200);
  CheckNineNodeGraph(board);
  EXPECT_EQ(Text(board, "WIN"), "0");
  CheckTenNodeGraph(board);  // too few nodes for ten: left alone
  EXPECT_EQ(Text(board, "WIN"), "0");
}

TEST_F(GraphTest, BandsShowCrossingsAndAPulsingGlow) {
  nodes[8]->SetPos(250, 20);
  Var(board, "DT", Value::Integer(45));
  DrawTenNodeGraph(board);
  ASSERT_EQ(canvas.triangles.size(), 17u * 4);
  auto colour_of = [&](int edge) { return canvas.triangles[edge * 4].colour; };
  EXPECT_EQ(colour_of(1), 0x7F0000FFu);   // ring edge 1-2, cut by the hubs' edge
  EXPECT_EQ(colour_of(16), 0x7F0000FFu);  // the hubs' edge 8-9
  EXPECT_EQ(colour_of(3), 0x7F00FF00u);   // ring edge 3-4, far away
  EXPECT_EQ(colour_of(12), 0x7F00FF00u);  // spoke 4-9
  for (size_t i = 0; i < canvas.triangles.size(); ++i) {
    const auto& t = canvas.triangles[i];
    EXPECT_TRUE(t.antialias);
    if (i % 4 < 2) {
      EXPECT_EQ(t.fx, kFxBlend);
    } else {
      EXPECT_EQ(t.fx, kFxAdd);
      EXPECT_EQ(t.colour, 0xFF626262u);  // grey 45 - 30 + 83 = 98
    }
  }
  // Edge 16 runs straight down from hub 8's centre to hub 9's: a band 6 wide.
  const auto& a = canvas.triangles[16 * 4];
  const auto& b = canvas.triangles[16 * 4 + 1];
  const float x = 10 + 250 + 25;
  EXPECT_FLOAT_EQ(a.a.x, x + 3);
  EXPECT_FLOAT_EQ(a.a.y, 20 + 25);
  EXPECT_FLOAT_EQ(a.b.x, x - 3);
  EXPECT_FLOAT_EQ(a.c.x, x + 3);
  EXPECT_FLOAT_EQ(a.c.y, 250 + 25);
  EXPECT_FLOAT_EQ(b.b.x, x - 3);  // (C, D, B)
  EXPECT_FLOAT_EQ(b.b.y, 250 + 25);
  EXPECT_FLOAT_EQ(b.c.y, 20 + 25);

  canvas.triangles.clear();
  Var(board, "DT", Value::Integer(10));
  DrawTenNodeGraph(board);
  EXPECT_EQ(canvas.triangles[2].colour, 0xFF666666u);  // grey 112 - 10 = 102
}

TEST_F(GraphTest, BoardsWithoutAnImageHolderAreIgnored) {
  TOxaElement* shape_first = Shape(screen, "B2", 0, 0, 1, 1);
  Shape(shape_first, "N", 0, 0, 1, 1);
  DrawTenNodeGraph(shape_first);
  CheckTenNodeGraph(shape_first);
  DrawTenNodeGraph(nullptr);
  EXPECT_TRUE(canvas.triangles.empty());
}

}  // namespace
}  // namespace oxa::testing
