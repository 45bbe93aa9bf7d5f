// Statements, control flow and script routines run end to end.
#include "script_fixture.h"

namespace oxa::test {
namespace {

struct RunCase {
  const char* source;
  const char* var;
  const char* expected;  // text of the variable after a successful run
};

class StatementsTest : public ScriptTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(StatementsTest, LeavesExpectedValue) {
  const RunCase& c = GetParam();
  ASSERT_TRUE(Run(c.source)) << c.source << " -> " << calc.ErrorMessage();
  EXPECT_EQ(Text(c.var), c.expected) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Flow, StatementsTest,
    ::testing::Values(
        RunCase{"x := 1; y := x + 2", "Y", "3"}, RunCase{"{ a comment\nb := 1", "B", "1"},
        RunCase{"b := 1 // c := 2\n; c := 3", "C", "3"},
        RunCase{"i := 0; s := ''; FOR i := 1 TO 3 DO s := s + 'x'", "S", "xxx"},
        RunCase{"i := 0; s := ''; FOR i := 1 TO 3 DO s := s + 'x'", "I", "3"},
        RunCase{"i := 7; n := 0; FOR i := 3 TO 1 DO n := n + 1", "I", "7"},
        RunCase{"i := 0; n := 0; FOR i := 3 DOWNTO 1 DO n := n + 1", "N", "3"},
        RunCase{"i := 0; n := 0; FOR i := 1 TO 3 DO BEGIN i := 10; n := n + 1 END", "N", "3"},
        RunCase{"i := 0; n := 0; FOR i := 1 TO 10 DO BEGIN IF i = 4 THEN BREAK; n := n + 1 END",
                "N", "3"},
        RunCase{"i := 0; n := 0; FOR i := 1 TO 5 DO BEGIN IF i < 3 THEN CONTINUE; n := n + 1 END",
                "N", "3"},
        RunCase{"a := FALSE; b := TRUE; x := 0; IF a THEN IF b THEN x := 1 ELSE x := 2", "X", "2"},
        RunCase{"a := TRUE; b := FALSE; x := 0; IF a THEN IF b THEN x := 1 ELSE x := 2", "X", "0"},
        RunCase{"x := 0; IF 1 < 2 THEN BEGIN x := 1; y := 2 END ELSE x := 3", "X", "1"},
        RunCase{"n := 0; WHILE n < 5 DO n := n + 1", "N", "5"},
        RunCase{"n := 0; REPEAT n := n + 1; m := n UNTIL n >= 4", "M", "4"},
        RunCase{"REPEAT BREAK UNTIL TRUE; y := 1", "Y", "1"},
        RunCase{"x := 1; GOTO L1; x := 2; L1: y := x", "Y", "1"},
        RunCase{"n := 0; L: n := n + 1; IF n < 3 THEN GOTO L", "N", "3"},
        RunCase{"n := 0; BEGIN n := 1; GOTO OUT; n := 2 END; n := 3; OUT: m := n", "M", "1"},
        RunCase{"n := 0; EXIT; n := 1", "N", "0"},
        RunCase{"n := 2; CASE n OF 1..3: a := 1; 5, 7: a := 2; ELSE a := 3; END", "A", "1"},
        RunCase{"n := 7; CASE n OF 1..3: a := 1; 5, 7: a := 2; ELSE a := 3; END", "A", "2"},
        RunCase{"n := 4; CASE n OF 1..3: a := 1; 5, 7: a := 2; ELSE a := 3; END", "A", "3"},
        RunCase{"n := 2; CASE n OF 3..1: a := 1; END", "A", "1"},
        RunCase{"s := 'B'; a := 0; CASE s OF 'A'..'C': a := 1; END", "A", "1"},
        RunCase{"s := '2'; a := 0; CASE s OF 1..3: a := 1; ELSE a := 9; END", "A", "9"},
        RunCase{"n := 1; CASE n OF 1: BEGIN a := 1; b := 2 END; END", "B", "2"},
        RunCase{"s := 'abc'; s[2] := 'Z'", "S", "aZc"},
        RunCase{"s := 'abc'; s[2] := 7", "S", "a7c"}, RunCase{"s := 'abc'; c := s[3]", "C", "c"},
        RunCase{"a[1 + 1, 2.6] := 5; b := a[2, 3]", "B", "5"},
        RunCase{"a[1.6] := 'p'; b := a[2] + a[ 2 ]", "B", "pp"}, RunCase{"x := 1 + 2 3", "X", "3"},
        RunCase{"x := 5; x", "X", "5"}, RunCase{"BEGIN END; x := 1", "X", "1"},
        RunCase{"PROCEDURE P(A); BEGIN A := A * 2; T := 9 END; v := 4; P(v); t := 0", "V", "8"},
        RunCase{"PROCEDURE P(A); BEGIN A := A * 2; T := 9 END; v := 4; t := 1; P(v)", "T", "1"},
        RunCase{"PROCEDURE P(A); A := 1; P(5); x := 1", "X", "1"},
        RunCase{"FUNCTION SQ(A); RESULT := A * A; x := SQ(3) + SQ(4)", "X", "25"},
        RunCase{"FUNCTION F(); BEGIN RESULT := 1; EXIT; RESULT := 2 END; x := F()", "X", "1"},
        RunCase{"FUNCTION FACT(N); IF N <= 1 THEN RESULT := 1 ELSE RESULT := N * FACT(N - 1); "
                "x := FACT(10)",
                "X", "3628800"},
        RunCase{"PROCEDURE NOARGS(); Z := 1; z := 0; NOARGS; y := z", "Y", "0"},
        RunCase{"x := 'a' + \"k\"", "X", "a\"k\""}, RunCase{"x := \"k\"", "X", "\"k\""}));

TEST_F(ScriptTest, ProcedureCallUndoesVariableChangesButKeepsByReferenceArguments) {
  ASSERT_TRUE(
      Run("PROCEDURE SWAP(A, B); BEGIN T := A; A := B; B := T; NEWVAR := 1 END;"
          "x := 1; y := 2; SWAP(x, y)"));
  EXPECT_EQ(Text("X"), "2");
  EXPECT_EQ(Text("Y"), "1");
  EXPECT_FALSE(calc.Variables().Exists("NEWVAR"));
  EXPECT_FALSE(calc.Variables().Exists("T"));
  EXPECT_FALSE(calc.Variables().Exists("A"));
}

}  // namespace
}  // namespace oxa::test
