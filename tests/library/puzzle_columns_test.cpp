// Falling tile columns: falling, resting, fading, leaving into the bin and
// refilling from the shared random generator.
#include "puzzle_fixture.h"

namespace oxa::testing {
namespace {

class ColumnTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    field = Image(screen, "FIELD");
    Var(field, "MOVING", Value::Byte(0));
    Var(field, "COLS", Value::Integer(5));
    column = Image(field, "COL");
    column->tag = "2";
    Var(column, "MOVING", Value::Byte(1));
    bin = Image(field, "B2");
    bin->vis = false;
  }
  // A tile of a kind at a height, with its marker (hidden) and overlay.
  TOxaImage* Tile(int y, int kind, int alpha = 255) {
    TOxaImage* t = Image(column, "T", 0, y);
    SetNamedInt(*t, "ANIM", kind);
    SetAlpha(*t, alpha);
    Image(t, "MARK")->vis = false;
    Image(t, "OVER");
    return t;
  }
  TOxaElement* Overlay(TOxaElement* tile) { return tile->ChildAt(2); }

  TOxaImage* field = nullptr;
  TOxaImage* column = nullptr;
  TOxaImage* bin = nullptr;
};

TEST_F(ColumnTest, TilesFallUntilTheyRestOnTheFloorOrTheTileBelow) {
  TOxaImage* low = Tile(390, 1);
  TOxaImage* high = Tile(340, 2);
  StepTileColumn(column);
  EXPECT_EQ(low->Y(), 400);
  EXPECT_EQ(high->Y(), 340);  // blocked: the tile below was 50 lower when it moved
  EXPECT_EQ(Text(column, "MOVING"), "1");
  EXPECT_EQ(Text(field, "MOVING"), "1");
  StepTileColumn(column);
  EXPECT_EQ(low->Y(), 400);
  EXPECT_EQ(high->Y(), 350);
  StepTileColumn(column);
  EXPECT_EQ(high->Y(), 350);
  EXPECT_EQ(Text(column, "MOVING"), "0");  // everything at rest
}

TEST_F(ColumnTest, SpecialTilesDropIntoTheBinAndTheirPlaceIsRefilled) {
  Tile(400, 1);
  TOxaImage* special = Tile(440, 12);
  Tile(300, 3);
  StepTileColumn(column);
  EXPECT_EQ(special->Y(), 450);
  EXPECT_EQ(Alpha(*special), 0);
  EXPECT_TRUE(bin->vis);

  RandomGenerator& random = root->Context().script.random;
  random.SetSeed(1234);
  const int kind = static_cast<int>(random.Below(5));
  random.SetSeed(1234);
  StepTileColumn(column);
  EXPECT_EQ(column->ChildAt(3), special);  // moved to the end of the column
  EXPECT_EQ(special->Y(), 320 - 50);       // above the top tile, which fell to 320 first
  EXPECT_EQ(Int(special, "ANIM"), kind);
  EXPECT_EQ(Int(Overlay(special), "ANIM"), kind + 6);
  EXPECT_EQ(Alpha(*special), 5);  // fading starts with the next call
}

TEST_F(ColumnTest, RefilledTilesFadeInOnScreenWhileTheirMarkerIsHidden) {
  TOxaImage* t = Tile(-20, 1, 5);
  StepTileColumn(column);
  EXPECT_EQ(Alpha(*t), 5);  // above the screen
  EXPECT_EQ(t->Y(), -10);
  t->SetPos(0, 0);
  StepTileColumn(column);
  EXPECT_EQ(Alpha(*t), 30);
  t->ChildAt(1)->vis = true;
  StepTileColumn(column);
  EXPECT_EQ(Alpha(*t), 30);
}

TEST_F(ColumnTest, OverlaysFadeInByteArithmeticEvenWhenTheColumnRests) {
  struct Case {
    const char* tag;
    int alpha, after;
  };
  const Case cases[] = {{"*", 240, 34}, {"*", 250, 250}, {"*", 0, 50},
                        {"", 100, 50},  {"", 30, 236},   {"", 0, 0}};
  Var(column, "MOVING", Value::Byte(0));
  std::vector<TOxaImage*> tiles;
  for (const Case& c : cases) {
    TOxaImage* t = Tile(400, 1);
    Overlay(t)->tag = c.tag;
    SetAlpha(*Overlay(t), c.alpha);
    tiles.push_back(t);
  }
  StepTileColumn(column);
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(Alpha(*Overlay(tiles[i])), cases[i].after) << i;
    EXPECT_EQ(tiles[i]->Y(), 400);
  }
}

TEST_F(ColumnTest, TilesWithoutMarkerAndOverlayAreNotSupported) {
  TOxaImage* t = Tile(300, 1);
  Image(column, "BARE", 0, 200);
  StepTileColumn(column);
  EXPECT_EQ(t->Y(), 300);
  EXPECT_EQ(Text(column, "MOVING"), "1");
}

TEST_F(ColumnTest, BallColumnUsesItsOwnConstants) {
  // The ball variant reads the kinds from the grandparent and ignores overlays.
  Var(screen, "COLS", Value::Integer(3));
  TOxaImage* ball = Image(column, "BALL", 0, 60);
  SetNamedInt(*ball, "ANIM", 4);
  TOxaImage* other = Image(column, "BALL", 0, -20);
  SetNamedInt(*other, "ANIM", 1);
  StepBallColumn(column);
  EXPECT_EQ(ball->Y(), 74);
  EXPECT_EQ(Alpha(*ball), 0);
  EXPECT_TRUE(bin->vis);
  EXPECT_EQ(other->Y(), -6);

  RandomGenerator& random = root->Context().script.random;
  random.SetSeed(99);
  const int kind = static_cast<int>(random.Below(3));
  random.SetSeed(99);
  StepBallColumn(column);
  EXPECT_EQ(ball->Y(), 8 - 70);  // the other ball fell to 8 before the refill
  EXPECT_EQ(Int(ball, "ANIM"), kind);
  EXPECT_EQ(Alpha(*ball), 5);
  StepBallColumn(column);
  EXPECT_EQ(Alpha(*ball), 30);  // Y -62 is within the fade range
  EXPECT_EQ(ball->Y(), -62);    // resting 70 above the other ball
}

}  // namespace
}  // namespace oxa::testing
