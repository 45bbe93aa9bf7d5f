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
  EXPECT_FALSE(list.Fetch("B", v));  // no element current: the path walk fails
  EXPECT_TRUE(LogLines().empty());

  TVarList copy;
  copy.Add({"A", Value::Integer(9)});
  list.Add({"C", Value::String("c")});
  list.CopyTo(copy);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.At(0).value.i, 9);  // kept its first value
  EXPECT_EQ(copy.At(1).name, "C");
}

TEST_F(ScriptTest, DottedNewVariableWritesWarningUnlessQuiet) {
  FakeElement self("Btn1");
  GetScriptEnv().current_element = &self;
  GetScriptEnv().event_name = "Init";
  TVarList list;
  EXPECT_TRUE(list.Add({"A.B", Value::Integer(1)}));
  EXPECT_TRUE(list.AddQuiet({"C.D", Value::Integer(1)}));
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0], "Add var A.B (in Btn1 <TOxaImage>) Init");
}

}  // namespace
}  // namespace oxa::test
