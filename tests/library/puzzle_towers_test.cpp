// The tower puzzles: hovering, travelling, choosing where to land,
// dropping and winning.
#include <cmath>

#include "puzzle_fixture.h"

namespace oxa::testing {
namespace {

class TowerTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    TOxaScreen* win = AddScreen("LOGINTERFACE");
    Var(win, "WIN", Value::Byte(0));
    TOxaScreen* level7 = AddScreen("LEVEL7");
    puzzle = Image(level7, "HANOYLOG");
    controller = Image(screen, "CTRL");
    TOxaImage* holder = Image(screen, "HOLDER");
    peg = Image(screen, "PEG");
    Ref(holder, "L", peg);
    base = Shape(screen, "BASE", 0, 400, 300, 20);
    shown_on_win = Image(screen, "LL");
    shown_on_win->vis = false;
    Ref(controller, "L", holder);
    Ref(controller, "S1", base);
    Ref(controller, "LL", shown_on_win);
    for (const char* n : {"V", "CX", "T", "TY"}) Var(controller, n, Value::Integer(0));
  }
  TOxaShape* Disc(int x, int y, int w, int h = 20) { return Shape(peg, "D", x, y, w, h); }
  void Carry(TOxaElement* disc, int cx, int v, int t, int ty = 0) {
    Ref(controller, "OBJ", disc);
    Var(controller, "CX", Value::Integer(cx));
    Var(controller, "V", Value::Integer(v));
    Var(controller, "T", Value::Integer(t));
    Var(controller, "TY", Value::Integer(ty));
  }
  std::string Won() { return Text(root->ChildAt(2), "WIN"); }

  TOxaImage* controller = nullptr;
  TOxaImage* peg = nullptr;
  TOxaShape* base = nullptr;
  TOxaImage* shown_on_win = nullptr;
  TOxaImage* puzzle = nullptr;
};

TEST_F(TowerTest, HoverRisesThenBobsBetweenItsLimits) {
  struct Case {
    int v, y, v_after, y_after;
  };
  const Case cases[] = {
      {1, 120, 1, 110},  // rising
      {1, 100, 2, 101},  // at the top: starts to sink in the same call
      {2, 115, 3, 114},  // at the bottom: rises again
      {3, 100, 2, 100},  // sinking is tried before rising
      {0, 130, 0, 130},  // not hovering
  };
  for (const Case& c : cases) {
    TOxaShape* disc = Disc(200, c.y, 60);
    Carry(disc, 200, c.v, 0);
    StepTowerPuzzle(controller);
    EXPECT_EQ(Int(controller, "V"), c.v_after) << c.v << "," << c.y;
    EXPECT_EQ(disc->Y(), c.y_after) << c.v << "," << c.y;
  }
}

TEST_F(TowerTest, TravelStepsATenthAtLeastThreePixelsAndSnaps) {
  struct Case {
    int x, y, x_after;
  };
  const Case cases[] = {
      {307, 100, 300},  // -0.7 doubles to -5.6, rounds to -6, snaps
      {200, 100, 210},  // a tenth of 100
      {295, 150, 300},  // 0.5 doubles to 4, ends 1 off and snaps
      {200, 151, 200},  // too low to travel
  };
  for (const Case& c : cases) {
    TOxaShape* disc = Disc(c.x, c.y, 60);
    Carry(disc, 300, 0, 1);
    StepTowerPuzzle(controller);
    EXPECT_EQ(disc->X(), c.x_after) << c.x;
    EXPECT_EQ(Int(controller, "T"), 1);  // nothing else happens while travelling
  }
}

TEST_F(TowerTest, ChoosingALandingPlaceFollowsTheSizeRule) {
  Disc(300, 380, 80, 30);
  TOxaShape* narrow = Disc(300, 355, 40, 20);
  TOxaShape* disc = Disc(300, 150, 60, 20);
  Carry(disc, 300, 0, 3);
  StepTowerPuzzle(controller);
  EXPECT_EQ(Int(controller, "T"), 0);  // a narrower disc is there: rise again
  EXPECT_EQ(Int(controller, "V"), 1);

  TOxaElement::Destroy(narrow);
  Carry(disc, 300, 0, 3);
  StepTowerPuzzle(controller);
  EXPECT_EQ(Int(controller, "T"), 4);
  // 400 + 20 - 20, then for each disc at the peg: round((ty - 2) - height / 1.276).
  const int after_wide = static_cast<int>(std::nearbyint((400 - 2) - 30 / 1.276));
  EXPECT_EQ(Int(controller, "TY"), static_cast<int>(std::nearbyint((after_wide - 2) - 20 / 1.276)));

  // The reverse rule: no wider disc below, and a fixed landing height.
  Carry(disc, 300, 0, 3);
  StepReverseTowerPuzzle(controller);
  EXPECT_EQ(Int(controller, "T"), 0);
  TOxaShape* wide = static_cast<TOxaShape*>(peg->ChildAt(1));
  wide->SetSizeX(50);
  Carry(disc, 300, 0, 3);
  StepReverseTowerPuzzle(controller);
  EXPECT_EQ(Int(controller, "T"), 4);
  EXPECT_EQ(Int(controller, "TY"), 227);
}

TEST_F(TowerTest, FirstDescentOverThePegThenChoosing) {
  TOxaShape* disc = Disc(300, 146, 60);
  Carry(disc, 300, 3, 1);
  StepTowerPuzzle(controller);
  EXPECT_EQ(disc->Y(), 150);  // the hover lifted it by 1, the descent lowered it by 5
  EXPECT_EQ(Int(controller, "T"), 2);
  EXPECT_EQ(Int(controller, "V"), 0);
  StepTowerPuzzle(controller);
  EXPECT_EQ(Int(controller, "T"), 4);  // 3 and straight on to choosing: alone at the peg
}

TEST_F(TowerTest, LandingEndsTheMoveAndWinsWhenAllDiscsAreAcross) {
  Disc(100, 380, 80);  // still on the first peg
  TOxaShape* disc = Disc(600, 190, 60);
  Carry(disc, 600, 0, 4, 195);
  StepTowerPuzzle(controller);
  EXPECT_EQ(disc->Y(), 195);
  EXPECT_EQ(Text(controller, "OBJ"), "0");
  EXPECT_EQ(Int(controller, "T"), 0);
  EXPECT_EQ(Int(controller, "TY"), 195);
  EXPECT_EQ(Won(), "0");

  peg->ChildAt(1)->SetX(550);
  Carry(disc, 600, 0, 4, 195);
  StepTowerPuzzle(controller);
  EXPECT_EQ(Won(), "1");
  EXPECT_TRUE(shown_on_win->vis);
  EXPECT_FALSE(puzzle->vis);
  EXPECT_EQ(Text(controller, "OBJ"), "0");
  StepTowerPuzzle(controller);  // nothing carried: nothing happens
  EXPECT_EQ(disc->Y(), 195);
}

TEST_F(TowerTest, ReverseTowerWinsFartherLeftWithoutShowingMore) {
  Disc(460, 200, 80);
  TOxaShape* disc = Disc(600, 225, 60);
  Carry(disc, 600, 0, 4, 227);
  StepReverseTowerPuzzle(controller);
  EXPECT_EQ(disc->Y(), 227);
  EXPECT_EQ(Won(), "1");
  EXPECT_FALSE(shown_on_win->vis);
  EXPECT_TRUE(puzzle->vis);
}

TEST_F(TowerTest, MissingPartsLeaveEverythingAlone) {
  TOxaShape* disc = Disc(307, 100, 60);
  Carry(disc, 300, 0, 0);
  Var(controller, "L", Value::Integer(0));
  StepTowerPuzzle(controller);
  EXPECT_EQ(disc->X(), 307);
  StepTowerPuzzle(peg->ChildAt(1));  // not an image
  StepTowerPuzzle(nullptr);
}

}  // namespace
}  // namespace oxa::testing
