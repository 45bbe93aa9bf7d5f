// Every statement-level message with its code, and the error log line.
#include "fake_element.h"
#include "script_fixture.h"

namespace oxa::test {
namespace {

// One failing statement, with the exact message and error code it must produce.
struct ErrorCase {
  const char* source;
  const char* message;
  int code;
};

// Each parameter gets its own fresh fixture, so no variable, log or error state carries over
// between cases.
class StatementErrorTest : public ScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

// Run fails on either a preparation or a run error. Each case checks the message and code left by
// whichever one stopped.
TEST_P(StatementErrorTest, ReportsMessageAndCode) {
  const ErrorCase& c = GetParam();
  EXPECT_FALSE(Run(c.source)) << c.source;
  EXPECT_EQ(calc.ErrorMessage(), c.message) << c.source;
  EXPECT_EQ(calc.ErrorCode(), c.code) << c.source;
}

// Messages are compared byte for byte, trailing blanks and spelling included. For example,
// "Invalid loop variable value " ends in a blank, and the USES and INCLUDE messages quote the file
// text followed by a blank. The same message can come from different shapes: both ELSE forms give
// code 9, and a label followed by an empty statement gives "Invalid operator: " with nothing after
// it.
INSTANTIATE_TEST_SUITE_P(
    Statements, StatementErrorTest,
    ::testing::Values(
        ErrorCase{"x = 5", "Found =, expected :=, (, [ or ;", 1},
        ErrorCase{"x := 1 + 2 3 4", "Error in expression", 1},
        ErrorCase{"i := 0; FOR i := 1 TO 3 DO BREAK 1", "Invalid BREAK operator", 1},
        ErrorCase{"EXIT x", "Invalid EXIT operator", 1},
        ErrorCase{"GOTO 'a'", "Invalid label in GOTO", 1},
        ErrorCase{"GOTO a b", "Error in GOTO statement", 1},
        ErrorCase{"FOR j := 1 TO 3 DO x := 1", "Invalid variable name: J", 1},
        ErrorCase{"n := 1; CASE n OF 1..'a': x := 1; END", "Invalid typecast in CASE range", 1},
        ErrorCase{"PROCEDURE P; x := 1", "( expected", 2},
        ErrorCase{"s := 'ab'; s[1][1] := 'x'", "Variable with same name exist : S", 24},
        ErrorCase{"PROCEDURE 1(); x := 1", "Invalid procedure name", 4},
        ErrorCase{"#x := 1", "Invalid variable name: #X", 4},
        ErrorCase{"IF 'maybe' THEN x := 1", "Invalid condition type", 5},
        ErrorCase{"FOR i := 'a' TO 3 DO x := 1", "Invalid loop variable value ", 5},
        ErrorCase{"n := 5; n[1] := 'x'", "Invalid variable type: N", 5},
        ErrorCase{"PROCEDURE P(A B); x := 1", "Invalid function call", 7},
        ErrorCase{"PROCEDURE P(A); x := 1; P(1, 2)", "Wrong parameters amount, procedure P", 7},
        ErrorCase{"x := 1; ELSE x := 2", "ELSE without IF", 9},
        ErrorCase{"a := TRUE; IF a THEN x := 1; ELSE x := 2", "ELSE without IF", 9},
        ErrorCase{"x := 1; L1: ;", "Invalid operator: ", 9},
        ErrorCase{"BEGIN L1: END", "Invalid operator: ", 9},
        ErrorCase{"THEN", "Invalid operator: THEN", 9},
        ErrorCase{"i := 0; FOR i = 1 TO 3 DO x := 1",
                  "Invalid \xEE\xF0"
                  "erator: = (':=' expected ",
                  9},
        ErrorCase{"BEGIN x := 1", "END expected", 10},
        ErrorCase{"BEGIN x := 1 END END", "Too many END", 11}, ErrorCase{"END", "Too many END", 11},
        ErrorCase{"i := 0; FOR i := 1 DO x := 1", "TO or DOWNTO expected", 12},
        ErrorCase{"FOR 1 := 1 TO 2 DO x := 1", "FOR control variable expected", 13},
        ErrorCase{"WHILE TRUE x := 1", "DO expected", 14},
        ErrorCase{"CASE 1 x END", "OF expected", 14}, ErrorCase{"BREAK", "BREAK outside loop", 15},
        ErrorCase{"BEGIN CONTINUE END", "CONTINUE outside loop", 15},
        ErrorCase{"PROCEDURE P(); BREAK; i := 0; FOR i := 1 TO 2 DO P", "BREAK outside loop", 15},
        ErrorCase{"REPEAT x := 1", "UNTIL expected", 16},
        ErrorCase{"x := 1 UNTIL TRUE", "Too many UNTIL", 17},
        ErrorCase{"GOTO nowhere", "Label NOWHERE not exist or unreacheble", 18},
        ErrorCase{"i := 0; GOTO L; FOR i := 1 TO 2 DO BEGIN L: x := 1 END",
                  "Label L not exist or unreacheble", 18},
        ErrorCase{"s := 'abc'; s[4] := 'x'", "String index out of range: 4", 19},
        ErrorCase{"s := 'abc'; s[1, 2] := 'x'", "Invalid string index", 19},
        ErrorCase{"s := 'abc'; s[2] := 'ZZ'", "Character expected: 'ZZ'", 20},
        ErrorCase{"PROCEDURE P(); x := 1; PROCEDURE P(); x := 2", "Duplicate procedure name", 24},
        ErrorCase{"a[1] := 1; a := 2", "Array with same name exist : A", 24},
        ErrorCase{"FUNCTION F(); x := 1; y := F()", "Function must return result : F", 26},
        // Without an element RESULT has nothing to fall back on.
        ErrorCase{"FUNCTION F(); RESULT := RESULT + 1; y := F()", "Variable not found: RESULT", 3},
        ErrorCase{"n := 1; CASE n OF ELSE x := 1; ELSE x := 2; END",
                  "Too many ELSEin CASE statement", 28},
        ErrorCase{"n := 1; CASE n OF 1 x := 1; END", ": expected", 29},
        ErrorCase{"n := 1; CASE n OF : x := 1; END", "Range defininition expected", 29},
        ErrorCase{"USES 'a' 'b' 'c'", "Invalid filename \"'a' 'b' 'c' \" in USES statement", 1},
        ErrorCase{"INCLUDE 'missing.pas'", "Can't open file \"'missing.pas' \", error code 2",
                  25}));

// Only the first error of a run reaches the log. The line is the message, then in parentheses the
// statement fragment and " in " with the element's Id and class name, then the event name.
TEST_F(ScriptTest, FirstErrorOnlyIsLoggedWithElementAndEvent) {
  FakeElement self("Btn1", calc.State().handles);
  calc.State().current_element = &self;
  calc.State().event_name = "Init";
  // The run stops at nofunc, so nofunc2 is never reached and adds no second line.
  EXPECT_FALSE(Run("x := 1; y := nofunc(1); z := nofunc2(2)"));
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0], "Unknown function: NOFUNC (NOFUNC ( 1 )  in Btn1 <TOxaImage>) Init");
  EXPECT_EQ(Text("X"), "1");  // effects before the error stay
  // No element: the description is empty.
  calc.State().current_element = nullptr;
  // Without a current element the part after " in " stays empty, with no class brackets, while the
  // event name is still appended.
  EXPECT_FALSE(Run("BREAK"));
  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_EQ(LogLines()[1], "BREAK outside loop (BREAK  in ) Init");
  // The log ends with CRLF, which LogLines needs to count the last line.
  EXPECT_EQ(LogText().substr(LogText().size() - 2), "\r\n");
}

}  // namespace
}  // namespace oxa::test
