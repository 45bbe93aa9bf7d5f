// Progress counters on small levels: what a level can give, what has been
// gained, and the bars that show it.
#include "puzzle_fixture.h"
#include "scene/anim.h"

namespace oxa::testing {
namespace {

class ProgressTest : public PuzzleTest {
 protected:
  // Two crystals, a find group of four, an action item and a log item in a
  // container: 3 + 3 + 4 + 5 + 10 = 25 points.
  void BuildLevel() {
    Image(screen, "Krist");
    Image(screen, "Krist");
    group = Image(screen, "G");
    group->tag = "FIND";
    for (int i = 0; i < 4; ++i) found.push_back(Image(group, "F"));
    TOxaImage* box = Image(screen, "BOX");
    action = Image(box, "A");
    action->tag = "ACT";
    log = Image(box, "L");
    log->tag = "LOG";
    log->vis = false;
  }
  // The bar and its siblings; the panel's "SCR" names the level.
  void BuildBar() {
    TOxaImage* panel = Image(AddScreen("HUD"), "PANEL");
    Ref(panel, "SCR", screen);
    bar = Image(panel, "BAR");
    prb = Image(panel, "PRB");
    prf = Image(panel, "PRF");
    pran = static_cast<TOxaAnim*>(panel->CreateChild("TOxaAnim"));
    pran->id = "PRAN";
    static_cast<TOxaAnKey*>(pran->CreateChild("TOxaAnKey"))->SetCount(10);
    pran->pos = 7;
  }

  TOxaImage* group = nullptr;
  std::vector<TOxaImage*> found;
  TOxaImage* action = nullptr;
  TOxaImage* log = nullptr;
  TOxaImage* bar = nullptr;
  TOxaImage* prb = nullptr;
  TOxaImage* prf = nullptr;
  TOxaAnim* pran = nullptr;
};

TEST_F(ProgressTest, PreparingCountsEveryItemAndRecordsWhatIsShown) {
  BuildLevel();
  // Not scoring items: a shape called Krist, and a crystal inside a container.
  Shape(screen, "Krist", 0, 0, 10, 10);
  Image(screen->ChildAt(4), "Krist");
  PrepareLevelProgress(screen);
  EXPECT_EQ(Text(screen, "ENDCN"), "25");
  EXPECT_EQ(NamedValue(*screen, "ENDCN").kind, ValueKind::kInteger);
  EXPECT_EQ(Text(screen, "A[1]"), "1");
  EXPECT_EQ(NamedValue(*screen, "A[1]").kind, ValueKind::kByte);
  EXPECT_EQ(Text(screen, "LG[1]"), "0");
  EXPECT_EQ(Text(screen, "ENDAN"), "0");

  // A second call (say after loading a saved game) keeps what is there.
  Var(screen, "ENDAN", Value::Byte(1));
  Var(screen, "A[1]", Value::Byte(0));
  Image(screen, "Krist");
  PrepareLevelProgress(screen);
  EXPECT_EQ(Text(screen, "ENDCN"), "25");
  EXPECT_EQ(Text(screen, "ENDAN"), "1");
  EXPECT_EQ(Text(screen, "A[1]"), "0");
}

TEST_F(ProgressTest, ItemsAreNumberedInWalkOrderAndTestedInTableOrder) {
  auto tagged = [&](TOxaElement* parent, const char* id, const char* tag, bool vis) {
    TOxaImage* e = Image(parent, id);
    e->tag = tag;
    e->vis = vis;
    return e;
  };
  tagged(screen, "Krist", "ACT", false);  // a crystal whatever its Tag
  tagged(screen, "a1", "ACT", true);
  TOxaImage* box = tagged(screen, "box", "", false);
  tagged(box, "a2", "ACT", true);  // shown only with its container
  tagged(box, "l1", "LOG", true);
  tagged(screen, "a3", "ACT", false);
  tagged(screen, "krist", "", true);  // a container, not a crystal
  PrepareLevelProgress(screen);
  EXPECT_EQ(Text(screen, "ENDCN"), std::to_string(3 + 5 + 5 + 10 + 5));
  EXPECT_EQ(Text(screen, "A[1]"), "1");
  EXPECT_EQ(Text(screen, "A[2]"), "0");
  EXPECT_EQ(Text(screen, "A[3]"), "0");
  EXPECT_EQ(Text(screen, "LG[1]"), "0");
  EXPECT_FALSE(screen->variables->Exists("A[4]"));
}

TEST_F(ProgressTest, PreparingAnUninitialisedScreenCreatesNothing) {
  BuildLevel();
  screen->variables.reset();
  PrepareLevelProgress(screen);
  EXPECT_EQ(screen->variables, nullptr);
  PrepareLevelProgress(Image(screen, "NOT_A_SCREEN"));  // wrong class: ignored
}

TEST_F(ProgressTest, ItemsPayOnceTheyDisappearAfterBeingShown) {
  BuildLevel();
  BuildBar();
  PrepareLevelProgress(screen);
  UpdateLevelProgress(bar);
  EXPECT_EQ(bar->scale_x, 0);
  EXPECT_TRUE(prb->vis && prf->vis);
  EXPECT_EQ(Alpha(*bar), 255);
  EXPECT_FALSE(pran->vis);

  screen->ChildAt(1)->vis = false;  // one crystal collected: 3
  found[0]->vis = false;            // two found: 2
  SetAlpha(*found[1], 200);
  action->vis = false;  // shown before: 5
  UpdateLevelProgress(bar);
  EXPECT_DOUBLE_EQ(static_cast<double>(bar->scale_x), 10.0 / 25);

  // The log item was hidden when prepared: it pays only after being shown.
  log->vis = false;
  UpdateLevelProgress(bar);
  EXPECT_DOUBLE_EQ(static_cast<double>(bar->scale_x), 10.0 / 25);
  log->vis = true;
  UpdateLevelProgress(bar);
  EXPECT_EQ(Text(screen, "LG[1]"), "1");
  log->vis = false;
  UpdateLevelProgress(bar);
  EXPECT_DOUBLE_EQ(static_cast<double>(bar->scale_x), 20.0 / 25);
}

TEST_F(ProgressTest, CompletionHidesTheBarAndStartsTheAnimationOnce) {
  BuildLevel();
  BuildBar();
  PrepareLevelProgress(screen);
  log->vis = true;
  UpdateLevelProgress(bar);  // the log item is seen
  for (TOxaElement* e :
       std::vector<TOxaElement*>{screen->ChildAt(1), screen->ChildAt(2), action, log}) {
    e->vis = false;
  }
  for (TOxaImage* f : found) f->vis = false;
  UpdateLevelProgress(bar);
  EXPECT_EQ(bar->scale_x, 1);
  EXPECT_FALSE(prb->vis || prf->vis);
  EXPECT_EQ(Alpha(*bar), 0);
  EXPECT_TRUE(pran->vis && pran->active);
  EXPECT_EQ(pran->pos, 0);
  EXPECT_EQ(hooks.runs, std::vector<std::string>{"PRAN:exStart"});
  EXPECT_EQ(Text(screen, "ENDAN"), "1");

  pran->pos = 5;
  pran->vis = false;
  UpdateLevelProgress(bar);
  EXPECT_TRUE(pran->vis);
  EXPECT_EQ(pran->pos, 5);
  EXPECT_EQ(hooks.runs.size(), 1u);
}

TEST_F(ProgressTest, BarWithoutLevelOrPointsShowsNothingGained) {
  BuildBar();
  bar->scale_x = 0.5;
  screen->variables.reset();  // "SCR" still names it, but it has no ENDCN
  UpdateLevelProgress(bar);
  EXPECT_EQ(bar->scale_x, 0);
  EXPECT_TRUE(prb->vis);

  Var(bar->Parent(), "SCR", Value::Integer(3));  // no element: nothing happens
  bar->scale_x = 0.5;
  UpdateLevelProgress(bar);
  EXPECT_DOUBLE_EQ(static_cast<double>(bar->scale_x), 0.5);
}

TEST_F(ProgressTest, MapCountsOnlyLevelScreens) {
  auto level = [&](const std::string& id, int crystals, int collected) {
    TOxaScreen* s = AddScreen(id);
    for (int i = 0; i < crystals; ++i) Image(s, "Krist")->vis = i >= collected;
    PrepareLevelProgress(s);
  };
  level("Level3", 2, 1);     // 3 of 6
  level("Level4", 1, 1);     // 3 of 3
  level("Level3Log", 4, 4);  // not a level
  level("level5", 4, 4);     // not a level (case counts)
  TOxaImage* map = Image(AddScreen("MAP"), "BAR");
  UpdateMapProgress(map);
  EXPECT_DOUBLE_EQ(static_cast<double>(map->scale_x), 6.0 / 9);

  // Without points to gain the ratio is 0.
  root = std::make_unique<TOxaDB>();
  map = Image(AddScreen("MAP"), "BAR");
  UpdateMapProgress(map);
  EXPECT_EQ(map->scale_x, 0);
}

}  // namespace
}  // namespace oxa::testing
