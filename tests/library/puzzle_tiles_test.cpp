// Equal-tile groups in the 9 x 9 grid, dragging pieces in trays, drifting
// rows and tiles entering a row.
#include "puzzle_fixture.h"

namespace oxa::testing {
namespace {

// ---------------------------------------------------------------- groups

struct Cell {
  int r, c;
};

struct GroupCase {
  const char* what;
  std::vector<Cell> same;  // cells given kind 5
  const char* tag;         // what they all end with
};

class GroupTest : public PuzzleTest, public ::testing::WithParamInterface<GroupCase> {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    caller = Image(screen, "E");
    Var(caller, "MMX", Value::Integer(0));
    // Kinds 0..4 with no two equal neighbours.
    for (int r = 0; r < 9; ++r) {
      TOxaImage* row = Image(screen, (r % 2 ? "l" : "L") + std::to_string(r + 1));
      for (int c = 0; c < 9; ++c) SetNamedInt(*Image(row, "C"), "ANIM", (r + 2 * c) % 5);
    }
  }
  TOxaElement* At(int r, int c) { return screen->ChildAt(r + 2)->ChildAt(c + 1); }

  TOxaImage* caller = nullptr;
};

TEST_P(GroupTest, GroupsOfThreeOrMoreShareOneNumber) {
  const GroupCase& g = GetParam();
  for (const Cell& c : g.same) SetNamedInt(*At(c.r, c.c), "ANIM", 5);
  At(8, 8)->tag = "stale";
  MarkTileGroups(caller);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      bool in = false;
      for (const Cell& s : g.same) in = in || (s.r == r && s.c == c);
      EXPECT_EQ(At(r, c)->tag, in ? g.tag : "x") << g.what << " at " << r << "," << c;
    }
  }
  EXPECT_EQ(Text(caller, "MMX"), "-1");
  EXPECT_EQ(hooks.runs, std::vector<std::string>{"E:exMouseMove"});
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GroupTest,
    ::testing::Values(GroupCase{"row of three", {{0, 0}, {0, 1}, {0, 2}}, "0"},
                      GroupCase{"L where labels 9 and 1 meet", {{0, 1}, {1, 0}, {1, 1}}, "9"},
                      GroupCase{"pair", {{5, 5}, {5, 6}}, "x"},
                      GroupCase{"U needing a second pass",
                                {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}},
                                "38"},
                      GroupCase{"bottom-right corner", {{8, 6}, {8, 7}, {8, 8}, {7, 8}}, "79"}));

TEST_F(GroupTest, HighlightsAreClearedAndTwoGroupsKeepTheirOwnNumbers) {
  const int kind = Int(At(4, 4), "ANIM");
  SetNamedInt(*At(4, 4), "ANIM", kind + 6);
  for (const Cell& c : std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {6, 6}, {7, 6}, {8, 6}}) {
    SetNamedInt(*At(c.r, c.c), "ANIM", 5);
  }
  MarkTileGroups(caller);
  EXPECT_EQ(Int(At(4, 4), "ANIM"), kind);
  EXPECT_EQ(At(0, 2)->tag, "0");
  EXPECT_EQ(At(8, 6)->tag, std::to_string(6 + 9 * 6));
}

TEST_F(GroupTest, AMissingRowOrCellLeavesTheGridAlone) {
  SetNamedInt(*At(0, 0), "ANIM", 8);
  TOxaElement::Destroy(At(3, 8));
  MarkTileGroups(caller);
  EXPECT_EQ(Int(At(0, 0), "ANIM"), 8);
  EXPECT_TRUE(hooks.runs.empty());
  Image(screen->ChildAt(5), "C");  // the row is whole again, but no longer "L4"
  screen->ChildAt(5)->id = "L10";
  MarkTileGroups(caller);
  EXPECT_TRUE(hooks.runs.empty());
}

// ------------------------------------------------------------------ drag

class DragTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    tray = Shape(screen, "TRAY", 100, 100, 400, 400);
    piece = Image(tray, "P", 200, 200);
    Hold(true);
  }
  void Hold(bool held) {
    root->globals.mouse_down = held;
    root->globals.hovered = piece;
  }
  void Mouse(int x, int y) {
    root->globals.msx = x;
    root->globals.msy = y;
  }

  TOxaShape* tray = nullptr;
  TOxaImage* piece = nullptr;
};

TEST_F(DragTest, PieceFollowsTheMouseInsideTheTray) {
  Mouse(100 + 230, 100 + 190);
  DragInRoundTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 230);
  EXPECT_DOUBLE_EQ(piece->ry, 190);
}

TEST_F(DragTest, OutsideTheTrayThePieceStopsPartWay) {
  // Radius 150 around (200, 200): the mouse at 400 is out, half way is in.
  Mouse(100 + 400, 100 + 200);
  DragInRoundTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 300);
  // Another piece near that point: 1/3 and 1/4 of the way are tried next.
  piece->SetPos(200, 200);
  Image(tray, "Q", 300, 210);
  DragInRoundTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 250);
  EXPECT_DOUBLE_EQ(piece->ry, 200);
}

TEST_F(DragTest, NothingMovesUnlessTheButtonIsHeldOnThePiece) {
  Mouse(330, 290);
  Hold(false);
  DragInRoundTray(piece);
  root->globals.mouse_down = true;
  root->globals.hovered = tray;
  DragInRoundTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 200);
}

TEST_F(DragTest, NoFreePlaceKeepsThePieceWhereItIs) {
  Image(tray, "Q", 200, 210);  // within 50 of every candidate near the piece
  Mouse(100 + 210, 100 + 200);
  DragInRoundTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 200);
  // Pieces sharing the dragged piece's Id do not count as obstacles.
  tray->ChildAt(2)->id = "P";
  DragInRoundTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 210);
}

TEST_F(DragTest, OvalTrayUsesItsShapeAndASmallerSpacing) {
  tray->SetSizeY(200);  // centre (200, 100)
  piece->SetPos(200, 100);
  Image(tray, "Q", 265, 100);
  // 3/4 of the way to the oval's edge: 4 * 150^2 / 400^2 = 0.5625 < 0.8.
  Mouse(100 + 350, 100 + 100);
  DragInOvalTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 350);
  // At 380 the oval test gives 0.81: outside. 1/2, 1/3 and 1/4 of the way
  // come within 28 of the other piece; 1/5 (236) is 29 away.
  piece->SetPos(200, 100);
  Mouse(100 + 380, 100 + 100);
  DragInOvalTray(piece);
  EXPECT_DOUBLE_EQ(piece->rx, 236);
}

// ------------------------------------------------------------------ rows

class RowTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    TOxaScreen* win = AddScreen("LOGINTERFACE");
    Var(win, "WIN", Value::Byte(0));
    board = Image(screen, "BOARD");
  }
  // A row of cells with kinds 1..n, each showing a symbol of kind 10 + k.
  TOxaImage* Row(int x, int y, int n = 3) {
    TOxaImage* row = Image(board, "ROW", x, y);
    for (int k = 1; k <= n; ++k) {
      TOxaImage* cell = Image(row, "C");
      SetNamedInt(*cell, "ANIM", k);
      TOxaImage* symbol = Image(cell, "SYM");
      SetNamedInt(*symbol, "ANIM", 10 + k);
      symbol->vis = k != 2;
      Ref(cell, "S", symbol);
    }
    return row;
  }
  static std::string Faces(TOxaElement* row) {
    std::string out;
    for (const auto& c : row->Children()) {
      TOxaElement* s = NamedElement(*c, "S");
      out += std::to_string(Int(c.get(), "ANIM")) + "/" + std::to_string(Int(s, "ANIM")) +
             (s->vis ? "v " : "h ");
    }
    return out;
  }
  std::string Won() { return Text(root->ChildAt(2), "WIN"); }

  TOxaImage* board = nullptr;
};

TEST_F(RowTest, RowsStackCloseUpAndDriftAlternately) {
  std::vector<TOxaImage*> rows;
  for (int y : {0, 81, 162, 243, 324, 405}) rows.push_back(Row(0, y));
  rows.push_back(Row(0, 600));
  StepDriftingRows(board);
  const int x_after[] = {-1, 1, -1, 1, -1, 0, 0};  // rows from the sixth on are past 410
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->X(), x_after[i]) << i;
  EXPECT_EQ(Won(), "0");

  rows[1]->vis = false;  // the rows below rise 2 a call to close the gap
  StepDriftingRows(board);
  EXPECT_EQ(rows[2]->Y(), 160);
  EXPECT_EQ(rows[3]->Y(), 241);
  EXPECT_EQ(rows[2]->X(), 0);  // now the second visible row: drifts right
}

// The walk ends at the row whose bottom would pass 410, before it drifts:
// a fourth row rising from 250 or 251 leaves the running bottom at 329 or
// 330, and a fifth row there ends at 410 (drifts) or 411 (stays).
TEST_F(RowTest, TheWalkEndsAtTheFirstRowReachingPast410) {
  const struct { int fourth_y, fifth_y, fifth_x; } cases[] = {{250, 329, -1}, {251, 330, 0}};
  for (const auto& c : cases) {
    board = Image(screen, "BOARD");
    for (int y : {0, 81, 162}) Row(0, y);
    TOxaImage* fourth = Row(0, c.fourth_y);
    TOxaImage* fifth = Row(0, c.fifth_y);
    StepDriftingRows(board);
    EXPECT_EQ(fourth->Y(), c.fourth_y - 2);
    EXPECT_EQ(fourth->X(), 1);
    EXPECT_EQ(fifth->Y(), c.fifth_y) << c.fifth_y;
    EXPECT_EQ(fifth->X(), c.fifth_x) << c.fifth_y;
  }
  EXPECT_EQ(Won(), "0");
}

TEST_F(RowTest, RowsBelowTheirPlaceAreLiftedAtOnce) {
  TOxaImage* row = Row(0, 0);
  row->SetPos(0, -30);
  StepDriftingRows(board);
  EXPECT_EQ(row->Y(), 0);
}

TEST_F(RowTest, WrappingJumpsACellAndShiftsTheContents) {
  TOxaImage* left = Row(-42, 0);
  TOxaImage* right = Row(42, 81);
  ASSERT_EQ(Faces(left), "1/11v 2/12h 3/13v ");
  StepDriftingRows(board);
  EXPECT_EQ(left->X(), -43 + 82);
  EXPECT_EQ(Faces(left), "2/12h 3/13v 1/11v ");
  EXPECT_EQ(right->X(), 43 - 82);
  EXPECT_EQ(Faces(right), "3/13v 1/11v 2/12h ");
}

TEST_F(RowTest, ACellWithoutSymbolStopsTheStep) {
  TOxaImage* first = Row(-42, 0);
  TOxaImage* second = Row(0, 81);
  Var(first->ChildAt(2), "S", Value::Integer(0));
  StepDriftingRows(board);
  EXPECT_EQ(first->X(), -43);  // drifted, then stopped before wrapping
  EXPECT_EQ(second->X(), 0);
}

TEST_F(RowTest, ABoardWithoutVisibleRowsIsWon) {
  Row(0, 0)->vis = false;
  StepDriftingRows(board);
  EXPECT_EQ(Won(), "1");
}

TEST_F(RowTest, EnteringTilesSlideAndFadeIntoPlace) {
  TOxaImage* row = Image(board, "ROW");
  Image(row, "A", 10);
  Image(row, "B", 100);
  TOxaImage* tile = Image(row, "C", 230);
  TOxaImage* symbol = Image(tile, "SYM");
  Ref(tile, "S", symbol);
  SetAlpha(*tile, 205);
  const int expected_x[] = {213, 196, 185, 185};
  for (int x : expected_x) {
    StepEnteringTile(tile);
    EXPECT_EQ(tile->X(), x);
  }
  EXPECT_EQ(Alpha(*tile), 255);
  EXPECT_EQ(Alpha(*symbol), 255 / 4);

  // The first tile slides to 10; a fading tile without symbol waits.
  TOxaElement* first = row->ChildAt(1);
  first->SetPos(40, 0);
  StepEnteringTile(first);
  EXPECT_EQ(first->X(), 23);
  SetAlpha(*first, 100);
  Var(first, "S", Value::Integer(0));
  StepEnteringTile(first);
  EXPECT_EQ(Alpha(*first), 125);
  EXPECT_EQ(first->X(), 23);
}

}  // namespace
}  // namespace oxa::testing
