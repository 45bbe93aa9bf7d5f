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
        // Run in a loop, so that labels are compared in place from the second round on.
        RunCase{"a := ''; lo := 4; n := 0; FOR n := 0 TO 6 DO CASE n OF 3..1: a := a + 'r'; "
                "lo: a := a + 'v'; '5': a := a + 's'; 6.0: a := a + 'f'; ELSE a := a + '-'; END",
                "A", "-rrrv-f"},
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

// The caller gets back exactly its own variables, whatever the callee did to them; only VAR
// arguments and RESULT come back. Long lists (with their name index and array tables) and
// nested and recursive calls included.
TEST_F(ScriptTest, CallsGiveTheCallerBackItsOwnVariables) {
  struct Case {
    const char* source;
    const char* name;
    const char* expected;
  };
  const std::string many = "I := 0; FOR I := 1 TO 20 DO V[I] := I; ";
  const Case cases[] = {
      // A function called while the caller's own RESULT exists removes it for its body.
      {"FUNCTION ONE(); RESULT := 1; FUNCTION F(); BEGIN RESULT := 5; RESULT := RESULT + ONE() "
       "END; x := F()",
       "X", "6"},
      {"PROCEDURE P(); BEGIN V[3] := 99; V[21] := 1; X := 1 END; x := 0; P; y := V[3]", "Y", "3"},
      {"PROCEDURE P(N); BEGIN V[N] := 0; IF N < 20 THEN P(N + 1) END; P(1); y := V[20]", "Y", "20"},
      {"PROCEDURE INC2(A); BEGIN A := A + 2; V[1] := 0 END; k := 1; INC2(k); INC2(k); y := k * 100 "
       "+ V[1]",
       "Y", "501"},
      {"FUNCTION F(A); BEGIN SETV('V[2]', 0); RESULT := A END; y := F(V[2]) + V[2]", "Y", "4"},
      // An element written as the argument is a plain variable too: passed by reference.
      {"PROCEDURE P(A); BEGIN A := 7; V[5] := 0 END; P(V[5]); y := V[5]", "Y", "7"},
      {"FUNCTION D(N); IF N = 0 THEN RESULT := 0 ELSE RESULT := D(N - 1) + 1; y := D(30)", "Y",
       "30"},
  };
  // A registered function changing a variable by name, as the variable functions do.
  calc.RegisterFunction("SETV", [](TPasCalc& sender, TVarList& p, TVar&) {
    return p.Count() == 2 && sender.WriteVariable(ToText(p.At(0).value), p.At(1).value);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_TRUE(Run(many + c.source)) << calc.ErrorMessage();
    EXPECT_EQ(Text(c.name), c.expected);
    EXPECT_FALSE(calc.Variables().Exists("V[21]"));
    EXPECT_FALSE(calc.Variables().Exists("RESULT"));
    EXPECT_FALSE(calc.Variables().Exists("A"));
    EXPECT_FALSE(calc.Variables().Exists("N"));
  }
}

// An error inside a call ends the run with the callee's variables as the error found them.
TEST_F(ScriptTest, ErrorInsideACallKeepsTheCalleesVariables) {
  EXPECT_FALSE(Run("PROCEDURE P(A); BEGIN INNER := A; x := 1 / END; P(3)"));
  EXPECT_EQ(Text("INNER"), "3");
  EXPECT_EQ(Text("A"), "3");
}

}  // namespace
}  // namespace oxa::test
