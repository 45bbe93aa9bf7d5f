// The pipe puzzle on 6 x 6 boards: turning tiles, flow from the entrance,
// the overlay, the exit and the leak marker.
#include "puzzle_fixture.h"

namespace oxa::testing {
namespace {

// Builds a second screen, LOGINTERFACE, holding WIN as byte 0, and on LEVEL the board, the LL
// overlay, END and PROT; board and overlay each get six rows of six cells tagged "0000", all sides
// closed.
class PipeTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    TOxaScreen* win = AddScreen("LOGINTERFACE");
    Var(win, "WIN", Value::Byte(0));
    board = Image(screen, "BOARD");
    overlay = Image(screen, "LL");
    end = Image(screen, "END");
    marker = Image(screen, "PROT");
    for (TOxaElement* b : {board, overlay}) {
      for (int a = 0; a < 6; ++a) {
        TOxaImage* row = Image(b, "R");
        for (int c = 0; c < 6; ++c) Image(row, "C")->tag = "0000";
      }
    }
  }
  // Children are counted from 1, so cell (0, 0) is the first cell of the first row; a picks the
  // row, b the cell in it.
  TOxaElement* Cell(int a, int b) { return board->ChildAt(a + 1)->ChildAt(b + 1); }
  TOxaElement* Over(int a, int b) { return overlay->ChildAt(a + 1)->ChildAt(b + 1); }
  // Tags along a path: entrance -> (0..5, 0) -> (5, 1..5) -> exit.
  void LayPath() {
    // The path passes through every cell with b = 0, then through every cell with a = 5.
    for (int a = 0; a < 5; ++a) Cell(a, 0)->tag = "0101";
    Cell(5, 0)->tag = "1001";
    for (int b = 1; b < 5; ++b) Cell(5, b)->tag = "1010";
    Cell(5, 5)->tag = "0110";
  }
  // LOGINTERFACE is root's second child, after LEVEL.
  std::string Won() { return Text(root->ChildAt(2), "WIN"); }

  TOxaImage* board = nullptr;
  TOxaImage* overlay = nullptr;
  TOxaImage* end = nullptr;
  TOxaImage* marker = nullptr;
};

// A turn that reaches a multiple of 90 shifts the four openings by one place, the last moving to
// the front: "1100" becomes "0110", and "1" is read as "1000", giving "0100".
TEST_F(PipeTest, TurnsAdvanceTenDegreesAndACompletedTurnMovesTheOpenings) {
  struct Case {
    double angle;
    const char* tag;
    double angle_after;
    const char* tag_after;
  };
  const Case cases[] = {
      {80, "1100", 90, "0110"},                                // the turn completes
      {30, "1100", 40, "1100"},                                // still turning
      {0, "1100", 0, "1100"},                                  // not turning
      {260, "1000xyz", 270, "0100"},                           // only four characters count
      {-10, "0011", 0, "1001"},      {170, "1", 180, "0100"},  // missing characters are closed
  };
  for (int i = 0; i < 6; ++i) {
    SetNamed(*Cell(1, i), "ANGLE", Value::Float(cases[i].angle));
    Cell(1, i)->tag = cases[i].tag;
  }
  StepPipeBoard(board);
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(NamedValue(*Cell(1, i), "ANGLE").f, cases[i].angle_after) << i;
    EXPECT_EQ(Cell(1, i)->tag, cases[i].tag_after) << i;
    EXPECT_DOUBLE_EQ(NamedValue(*Over(1, i), "ANGLE").f, cases[i].angle_after) << i;
  }
}

TEST_F(PipeTest, APathFromEntranceToExitWins) {
  LayPath();
  SetNamedInt(*Cell(2, 0), "ANIM", 3);
  // Shown beforehand, so the step must hide it.
  marker->vis = true;
  StepPipeBoard(board);
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b) {
      const bool on_path = b == 0 || a == 5;
      EXPECT_EQ(Alpha(*Over(a, b)), on_path ? 255 : 0) << a << "," << b;
    }
  }
  // An overlay cell's ANIM is its board cell's plus 6: 3 gives 9, and the off-path cell (3, 3),
  // whose ANIM was never set, gives 6.
  EXPECT_EQ(Int(Over(2, 0), "ANIM"), 9);
  EXPECT_EQ(Int(Over(3, 3), "ANIM"), 6);
  EXPECT_EQ(Alpha(*end), 255);
  EXPECT_EQ(Won(), "1");
  EXPECT_FALSE(marker->vis);
}

TEST_F(PipeTest, LeaksAreMarkedAndStopTheWin) {
  struct Case {
    int a, b;
    const char* tag;
    int angle;
  };
  // A side open towards a closed neighbour, and one open towards the edge.
  const Case cases[] = {{5, 5, "0111", 270}, {0, 0, "0111", 180}, {5, 2, "1110", 90}};
  for (const Case& c : cases) {
    // Laying the path again restores the cell the previous case changed.
    LayPath();
    Cell(c.a, c.b)->tag = c.tag;
    StepPipeBoard(board);
    EXPECT_TRUE(marker->vis) << c.tag;
    // The marker sits on the leaking cell: cell (5, 2) puts it at 141 + 375 = 516 and 506 - 150 =
    // 356.
    EXPECT_EQ(marker->X(), 141 + 75 * c.a);
    EXPECT_EQ(marker->Y(), 506 - 75 * c.b);
    EXPECT_EQ(Int(marker, "ANGLE"), c.angle);
    EXPECT_EQ(Alpha(*end), 255);  // water still reaches the exit
    EXPECT_EQ(Won(), "0");
  }
}

TEST_F(PipeTest, AClosedEntranceShowsNoFlow) {
  LayPath();
  Cell(0, 0)->tag = "0100";
  marker->vis = true;
  StepPipeBoard(board);
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b) EXPECT_EQ(Alpha(*Over(a, b)), 0);
  }
  EXPECT_EQ(Alpha(*end), 0);
  EXPECT_FALSE(marker->vis);
  EXPECT_EQ(Won(), "0");
}

TEST_F(PipeTest, BoardsOfAnotherShapeAreLeftAlone) {
  LayPath();
  SetNamed(*Cell(0, 0), "ANGLE", Value::Float(80));
  // With the overlay short of its last cell, the step changes nothing: the angle stays 80 and WIN
  // stays 0.
  TOxaElement::Destroy(overlay->ChildAt(6)->ChildAt(6));  // overlay short of a cell
  StepPipeBoard(board);
  EXPECT_EQ(Int(Cell(0, 0), "ANGLE"), 80);
  EXPECT_EQ(Alpha(*Over(0, 0)), 255);
  EXPECT_EQ(Won(), "0");

  // Without END and PROT the flow is still shown.
  Image(overlay->ChildAt(6), "C");
  TOxaElement::Destroy(end);
  TOxaElement::Destroy(marker);
  SetNamed(*Cell(0, 0), "ANGLE", Value::Float(0));
  StepPipeBoard(board);
  EXPECT_EQ(Alpha(*Over(0, 0)), 255);
  EXPECT_EQ(Alpha(*Over(0, 1)), 0);
  EXPECT_EQ(Won(), "0");
  StepPipeBoard(Shape(screen, "S", 0, 0, 1, 1));  // not an image: ignored
}

}  // namespace
}  // namespace oxa::testing
