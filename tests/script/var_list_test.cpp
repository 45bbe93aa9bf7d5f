// Variable lists: names, the set-or-add rules and the "Add var" warning.
#include "fake_element.h"
#include "script_fixture.h"

namespace oxa::test {
namespace {

TEST(VariableName, ValidNames) {
  for (const char* ok : {"X", "A.B.C", ".X", "T[3,-1]", "_a", "\xC0\xE1", "A[]", "A[1"})
    EXPECT_TRUE(IsValidVariableName(ok)) << ok;
  for (const char* bad : {"", "3X", "A B", "A[x]", "A[1]B", "A]", "#", "A[1]]"})
    EXPECT_FALSE(IsValidVariableName(bad)) << bad;
}

TEST_F(ScriptTest, AddStoreAndFetchRules) {
  TVarList list;
  EXPECT_TRUE(list.Add({"A", Value::Integer(1)}));
  EXPECT_TRUE(list.Add({"A", Value::Integer(2)}));  // exists: unchanged, success
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0).value.i, 1);
  EXPECT_FALSE(list.Add({"3X", Value::Integer(1)}));
  EXPECT_TRUE(list.Store({"A", Value::Integer(5)}));
  EXPECT_EQ(list.At(0).value.i, 5);
  EXPECT_FALSE(list.StoreExisting("B", Value::Integer(1)));
  EXPECT_FALSE(list.Exists("B"));
  EXPECT_FALSE(list.Exists("a"));  // names compare byte for byte
  TVar v;
  EXPECT_FALSE(calc.FetchNamed("B", v));  // no element current: the path walk fails
  EXPECT_TRUE(LogLines().empty());

  TVarList copy;
  copy.Add({"A", Value::Integer(9)});
  list.Add({"C", Value::String("c")});
  list.CopyTo(copy);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.At(0).value.i, 9);  // kept its first value
  EXPECT_EQ(copy.At(1).name, "C");
}

// A script's assignment that creates a dotted name is warned of; a list filled from outside
// (kept variables, saved state) is not.
TEST_F(ScriptTest, DottedNewVariableOfAScriptWritesWarning) {
  FakeElement self("Btn1", calc.State().handles);
  calc.State().current_element = &self;
  calc.State().event_name = "Init";
  EXPECT_TRUE(calc.StoreVariable({"A.B", Value::Integer(1)}));
  EXPECT_TRUE(calc.StoreVariable({"PLAIN", Value::Integer(1)}));
  TVarList list;
  EXPECT_TRUE(list.Add({"C.D", Value::Integer(1)}));
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0], "Add var A.B (in Btn1 <TOxaImage>) Init");
}

// Long lists switch to a name index; lookups, the array check and removal must give the same
// answers as the ordered search of short lists, on both sides of the switch.
TEST(VarListIndex, LookupsAgreeBeforeAndAfterTheIndexStarts) {
  TVarList list;
  for (int i = 0; i < 40; ++i) {
    std::string name = i % 2 ? "A[" + std::to_string(i) + "]" : "V" + std::to_string(i);
    ASSERT_TRUE(list.Add({name, Value::Integer(i)}));
    for (int j = 0; j <= i; ++j) {
      std::string probe = j % 2 ? "A[" + std::to_string(j) + "]" : "V" + std::to_string(j);
      ASSERT_EQ(list.IndexOf(probe), j) << "after " << i + 1 << " adds";
    }
    EXPECT_EQ(list.HasArray("A"), i >= 1);
    EXPECT_FALSE(list.HasArray("V"));
    EXPECT_FALSE(list.HasArray("A[1"));
  }
  list.Push({"VALUE", Value::Integer(1)});
  list.Push({"VALUE", Value::Integer(2)});
  EXPECT_EQ(list.IndexOf("VALUE"), 40);  // the first of equal names
  list.Remove("V0");
  EXPECT_EQ(list.IndexOf("A[1]"), 0);
  EXPECT_EQ(list.IndexOf("VALUE"), 39);
  for (int i = 1; i < 40; i += 2) list.Remove("A[" + std::to_string(i) + "]");
  EXPECT_FALSE(list.HasArray("A"));
  EXPECT_EQ(list.IndexOf("V38"), 18);
  list.Clear();
  EXPECT_EQ(list.IndexOf("V2"), -1);
}

// Taking a list's records over is Add of each: all of them into an empty list (with
// lookups that work), only the missing ones into a list that has some; the source is emptied.
TEST(VarListTake, TakesEveryRecordAsAddWould) {
  TVarList run;
  for (int i = 0; i < 20; ++i) run.Add({"V" + std::to_string(i), Value::Integer(i)});
  run.Add({"A[3]", Value::Integer(30)});
  TVarList kept;
  kept.TakeAll(run);
  EXPECT_EQ(run.Count(), 0);
  EXPECT_EQ(run.IndexOf("V1"), -1);
  ASSERT_EQ(kept.Count(), 21);
  EXPECT_EQ(kept.IndexOf("V19"), 19);
  EXPECT_TRUE(kept.HasArray("A"));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(kept.IndexOf("V" + std::to_string(i)), i);
  VarSite site;
  const Value* a3 = kept.ElementAt("A", site, 3);
  ASSERT_NE(a3, nullptr);
  EXPECT_EQ(ToText(*a3), "30");

  TVarList other;
  other.Add({"V1", Value::Integer(100)});
  other.Add({"W", Value::Integer(7)});
  TVarList into;
  into.Add({"W", Value::Integer(1)});
  into.TakeAll(other);
  EXPECT_EQ(other.Count(), 0);
  ASSERT_EQ(into.Count(), 2);
  EXPECT_EQ(ToText(*into.FindValue("W")), "1");
  EXPECT_EQ(ToText(*into.FindValue("V1")), "100");
}

}  // namespace
}  // namespace oxa::test
