// Running one prepared text many times: what a run learned about names, variables and
// procedures must not leak into a later run whose tables differ.
#include "script_fixture.h"

namespace oxa::test {

namespace {

bool ReturnSeven(TPasCalc&, TVarList&, TVar& result) {
  result.value = Value::Integer(7);
  return true;
}

}  // namespace

TEST_F(ScriptTest, RepeatedRunsGiveTheSameResultsAndErrors) {
  const std::string ok = calc.Prepare(
      "FUNCTION TWICE(A); RESULT := A * 2; "
      "I := 0; T := 0; WHILE I < 5 DO BEGIN I := I + 1; T := T + TWICE(I) END");
  const std::string bad = calc.Prepare("X := 1; Y := X + NOSUCH");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    calc.Variables().Clear();
    ASSERT_TRUE(calc.Run(ok)) << calc.ErrorMessage();
    EXPECT_EQ(Text("T"), "30");
    calc.Variables().Clear();
    EXPECT_FALSE(calc.Run(bad));
    EXPECT_EQ(calc.ErrorMessage(), "Variable not found: NOSUCH");
    EXPECT_EQ(calc.ErrorFragment(), "X + NOSUCH ");
    EXPECT_EQ(Text("X"), "1");
  }
  EXPECT_EQ(LogLines().size(), 3u);
}

TEST_F(ScriptTest, ANameTurnsIntoACallOnceAFunctionIsRegistered) {
  const std::string text = calc.Prepare("R := SEVEN + 1");
  calc.Variables().Clear();
  calc.Variables().Add({"SEVEN", Value::Integer(1)});
  ASSERT_TRUE(calc.Run(text));
  EXPECT_EQ(Text("R"), "2");
  calc.RegisterFunction("Seven", ReturnSeven);
  ASSERT_TRUE(calc.Run(text));
  EXPECT_EQ(Text("R"), "8");
  calc.RegisterFunction("Seven", nullptr);
  ASSERT_TRUE(calc.Run(text));
  EXPECT_EQ(Text("R"), "2");
}

TEST_F(ScriptTest, VariablesMovedBetweenRunsAreFoundAgain) {
  const std::string text = calc.Prepare("R := B * 10 + A; IF S[2] = 'Y' THEN R := R + 100");
  const struct {
    std::vector<std::string> order;
    const char* r;
  } cases[] = {
      {{"A", "B", "S", "R"}, "121"}, {{"S", "R", "B", "A"}, "121"}, {{"B", "A", "S"}, "121"}};
  for (const auto& c : cases) {
    calc.Variables().Clear();
    for (const std::string& name : c.order) {
      Value v = name == "A"   ? Value::Integer(1)
                : name == "B" ? Value::Integer(2)
                : name == "S" ? Value::String("XY")
                              : Value::Empty();
      calc.Variables().Add({name, v});
    }
    ASSERT_TRUE(calc.Run(text)) << calc.ErrorMessage();
    EXPECT_EQ(Text("R"), c.r);
  }
  // An array of the same name as a variable read before is now a conflict.
  calc.Variables().Clear();
  calc.Variables().Add({"A", Value::Integer(1)});
  calc.Variables().Add({"B[1]", Value::Integer(2)});
  EXPECT_FALSE(calc.Run(text));
  EXPECT_EQ(calc.ErrorMessage(), "Array with same name exist : B");
}

TEST_F(ScriptTest, ArrayElementsAndCallsStayRightInsideLoops) {
  // Enough elements for the indexed variable list, a procedure that changes its caller's
  // VAR argument, and jumps out of nested loops.
  ASSERT_TRUE(
      Run("PROCEDURE BUMP(N); N := N + 1; "
          "I := 0; K := 0; T := 0; C := 0; "
          "FOR I := 1 TO 40 DO A[I] := I; "
          "FOR K := 1 TO 3 DO FOR I := 40 DOWNTO 1 DO BEGIN "
          "  IF I = 10 THEN BREAK; T := T + A[I]; BUMP(C) END; "
          "REPEAT C := C - 1 UNTIL C < 0"))
      << calc.ErrorMessage();
  EXPECT_EQ(Text("T"), "2295");  // 3 * (11 + ... + 40)
  EXPECT_EQ(Text("C"), "-1");
}

TEST_F(ScriptTest, ArrayElementsFollowTheirNamesInALongList) {
  // A list long enough to keep its name index; the prepared text reads and writes elements
  // by integer index while the names in the list are changed between runs.
  const std::string text = calc.Prepare("R := A[N]; A[N] := R + 1");
  const struct {
    const char* element;  // the element's name as stored
    int n;
    const char* remove;  // removed before the run, renumbering the list
    const char* error;   // expected error, or "" when A[N] reads 7 and becomes 8
  } cases[] = {
      {"A[5]", 5, "", ""},
      {"A[5]", 5, "F0", ""},
      {"A[0]", 0, "", ""},
      {"A[-3]", -3, "", ""},
      {"A[100000]", 100000, "", ""},
      {"A[05]", 5, "", "Variable not found: A[5]"},
      {"A[5]", 5, "A[5]", "Variable not found: A[5]"},
      {"A[5]", 6, "", "Variable not found: A[6]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + std::to_string(c.n));
    TVarList& vars = calc.Variables();
    vars.Clear();
    for (int i = 0; i < 20; ++i) vars.Add({"F" + std::to_string(i), Value::Integer(i)});
    vars.Add({"A[1]", Value::Integer(1)});
    vars.Add({c.element, Value::Integer(7)});
    vars.Add({"N", Value::Integer(c.n)});
    vars.Remove(c.remove);
    bool ok = calc.Run(text);
    if (*c.error) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(calc.ErrorMessage(), c.error);
      continue;
    }
    ASSERT_TRUE(ok) << calc.ErrorMessage();
    EXPECT_EQ(Text("R"), "7");
    EXPECT_EQ(Text(c.element), "8");
  }
}

TEST_F(ScriptTest, IndexedNamesOfAVariableIndexItsText) {
  // S is a variable, so S[I] is a character of it; elements S[...] beside it conflict.
  const std::string text = calc.Prepare("I := 2; R := S[I]");
  for (bool with_element : {false, true}) {
    TVarList& vars = calc.Variables();
    vars.Clear();
    for (int i = 0; i < 20; ++i) vars.Add({"F" + std::to_string(i), Value::Integer(i)});
    if (with_element) vars.Add({"S[2]", Value::Integer(1)});
    vars.Add({"S", Value::String("XY")});
    bool ok = calc.Run(text);
    EXPECT_EQ(ok, !with_element);
    EXPECT_EQ(ok ? Text("R") : calc.ErrorMessage(), ok ? "Y" : "Array with same name exist : S");
  }
}

TEST_F(ScriptTest, GotoJumpsWithinTheCachedSequence) {
  const std::string text = calc.Prepare("N := 0; AGAIN: N := N + 1; IF N < 4 THEN GOTO AGAIN");
  for (int round = 0; round < 2; ++round) {
    calc.Variables().Clear();
    ASSERT_TRUE(calc.Run(text)) << calc.ErrorMessage();
    EXPECT_EQ(Text("N"), "4");
  }
}

}  // namespace oxa::test
