// Names resolved through the element tree, as hooks use them.
#include "script/path_walk.h"

#include "fake_element.h"
#include "script_fixture.h"

namespace oxa::test {
namespace {

// root(X=1) -> screen(ID=SCR) -> btn(VIS=1, X=0), sibling BTN1(VIS=1)
class PathTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    root.values["X"] = Value::Integer(1);
    screen = root.AddChild("SCR");
    screen->values["ID"] = Value::String("Scr");
    btn = screen->AddChild("BTN");
    btn->values["VIS"] = Value::Integer(1);
    btn->values["X"] = Value::Integer(0);
    sibling = screen->AddChild("BTN1");
    sibling->values["VIS"] = Value::Integer(1);
    calc.State().current_element = btn;
    calc.State().event_name = "ms_Down";
  }
  FakeElement root{"OXADB", calc.State().handles};
  FakeElement* screen;
  FakeElement* btn;
  FakeElement* sibling;
};

TEST_F(PathTest, ReadsAndWritesThroughSteps) {
  ASSERT_TRUE(
      Run("a := OXADB.X; b := SELF.PARENT.ID; .BTN1.VIS := 0; VIS := 0; X := X + 5;"
          "e := SELF.PARENT; e.BTN1.VIS := 7; n := SELF.NOSUCH; m := NOSUCH"))
      << calc.ErrorMessage();
  EXPECT_EQ(Text("A"), "1");
  EXPECT_EQ(Text("B"), "Scr");
  EXPECT_EQ(ToText(sibling->values["VIS"]), "7");
  EXPECT_EQ(ToText(btn->values["VIS"]), "0");
  EXPECT_EQ(ToText(btn->values["X"]), "5");
  EXPECT_FALSE(calc.Variables().Exists("VIS"));
  EXPECT_FALSE(calc.Variables().Exists("X"));
  EXPECT_TRUE(Var("N").IsEmpty());
  EXPECT_TRUE(Var("M").IsEmpty());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PathTest, FailedWalkInAssignmentCreatesDottedVariableWithWarning) {
  ASSERT_TRUE(Run("e := 5; e.X := 0; BTN1.VIS := 0")) << calc.ErrorMessage();
  EXPECT_TRUE(calc.Variables().Exists("E.X"));
  EXPECT_TRUE(calc.Variables().Exists("BTN1.VIS"));  // BTN1 is no child of the button
  EXPECT_EQ(ToText(sibling->values["VIS"]), "1");
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_EQ(LogLines()[0], "Add var E.X (in BTN <TOxaImage>) ms_Down");
}

TEST_F(PathTest, ReadsThatCannotReachAnElementFail) {
  calc.State().current_element = &root;
  EXPECT_FALSE(Run("a := .X"));
  EXPECT_EQ(calc.ErrorMessage(), "Variable not found: .X");
  calc.State().current_element = btn;
  EXPECT_FALSE(Run("a := SELF..X"));
  EXPECT_EQ(calc.ErrorMessage(), "Variable not found: SELF..X");
}

// Each leading point is one level up, from reading and from assignment alike.
TEST_F(PathTest, LeadingPointsClimbOneLevelEach) {
  FakeElement* leaf = btn->AddChild("LEAF");
  calc.State().current_element = leaf;
  ASSERT_TRUE(
      Run("a := .X; b := ..ID; c := ...X; d := ..BTN1.VIS; .X := 3; ..ID := 'Top';"
          "..BTN1.VIS := 2; ...X := ...X + 1"))
      << calc.ErrorMessage();
  EXPECT_EQ(Text("A"), "0");
  EXPECT_EQ(Text("B"), "Scr");
  EXPECT_EQ(Text("C"), "1");
  EXPECT_EQ(Text("D"), "1");
  EXPECT_EQ(ToText(btn->values["X"]), "3");
  EXPECT_EQ(ToText(screen->values["ID"]), "Top");
  EXPECT_EQ(ToText(sibling->values["VIS"]), "2");
  EXPECT_EQ(ToText(root.values["X"]), "2");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(PathTest, ElementRefsCompareAndPrintAsHandles) {
  ASSERT_TRUE(Run("e := SELF; same := e = SELF; other := e = SELF.PARENT")) << calc.ErrorMessage();
  EXPECT_EQ(Text("SAME"), "True");
  EXPECT_EQ(Text("OTHER"), "False");
  EXPECT_EQ(Var("E").kind, ValueKind::kElementRef);
  EXPECT_EQ(Text("E"), std::to_string(btn->Ref().i));
}

// Each game numbers its own elements: a handle is given on the first reference, stays, is
// never given again in that game, resolves only in the game that gave it, and an element or
// a registry may go first.
TEST(ElementHandles, BelongToOneGameAndAreNeverReused) {
  ElementHandles game, other;
  uint32_t old_handle;
  {
    FakeElement a("A", game);
    old_handle = static_cast<uint32_t>(a.Ref().i);
    EXPECT_NE(old_handle, 0u);
    EXPECT_EQ(a.Ref().i, old_handle);  // the same handle on every reference
    EXPECT_EQ(game.Find(old_handle), &a);
    EXPECT_EQ(other.Find(old_handle), nullptr);
  }
  EXPECT_EQ(game.Find(old_handle), nullptr);
  FakeElement b("B", game);
  const Value ref = b.Ref();
  EXPECT_NE(ref.i, old_handle);
  EXPECT_EQ(game.Find(ref), &b);
  EXPECT_EQ(game.Find(Value::Integer(static_cast<int32_t>(ref.i))), nullptr);  // not a reference
  FakeElement c("C", other);
  EXPECT_NE(other.Find(c.Ref()), &b);  // the other game numbers its own
  Value v;
  EXPECT_FALSE(ReadPath(game, &b, "STALE.X", nullptr, v));
  {
    auto short_lived = std::make_unique<ElementHandles>();
    FakeElement d("D", *short_lived);
    d.Ref();
    short_lived.reset();  // the element outlives its registry and then goes quietly
  }
}

TEST_F(PathTest, StaleReferenceStepFailsInsteadOfTouchingMemory) {
  auto temp = std::make_unique<FakeElement>("TMP", calc.State().handles);
  calc.Variables().Clear();
  calc.Variables().Add({"E", temp->Ref()});
  temp.reset();
  Value v;
  EXPECT_FALSE(ReadPath(calc.State().handles, btn, "E.X", &calc.Variables(), v));
  EXPECT_FALSE(WritePath(calc.State().handles, btn, "E.X", Value::Integer(1), &calc.Variables()));
}

}  // namespace
}  // namespace oxa::test
