// Expressions: precedence, primaries, names, indexes, language texts, and their errors.
#include "fake_element.h"
#include "script/number_reader.h"
#include "script/tokenizer.h"
#include "script_fixture.h"

namespace oxa::test {
namespace {

// Returns the first argument's name, which carries the VAR/VALUE tag. Any other argument count
// returns false, which the evaluator reports as "Invalid parameters" with code 7.
bool Twice(TPasCalc&, TVarList& p, TVar& r) {
  if (p.Count() != 1) return false;
  r.value = Value::String(p.At(0).name);  // shows the VAR/VALUE tag
  return true;
}

// Writes 99 into the argument; the value only reaches a caller's variable if that argument is
// copied back.
bool SetFirst(TPasCalc&, TVarList& p, TVar&) {
  if (p.Count() != 1) return false;
  p.SetValue(0, Value::Integer(99));
  return true;
}

class EvalTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The name is registered with spaces and mixed case, yet calls written as tagof, TAGOF and
    // tagOf all reach it.
    calc.RegisterFunction(" tagOf ", Twice);
    calc.RegisterFunction("SetFirst", SetFirst);
    // Only "menu.start" has a language text; every other key gives an empty string.
    calc.State().lookup_text = [](const std::string& key) {
      return key == "menu.start" ? std::string("Go") : std::string();
    };
  }
  std::string Eval(const std::string& expr) {
    Value v;
    // Failure is returned as marked text, so a mismatch in EXPECT_EQ shows the error message.
    if (!calc.Evaluate(Tokenize(expr), v)) return "<fail: " + calc.ErrorMessage() + ">";
    return ToText(v);
  }
};

TEST_F(EvalTest, PrecedenceAndPrefixOperators) {
  struct Case {
    const char* expr;
    const char* result;
  };
  const Case cases[] = {
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"-2 ^ 2", "4"},
      {"2 ^ 3 ^ 2", "64"},
      {"10 - 2 - 3", "5"},
      {"1 < 2 AND 3 > 2", "True"},
      {"1 = 1 = TRUE", "True"},
      {"NOT 1 = 0", "True"},
      {"NOT FALSE", "1"},
      {"1 SHL 3 + 1", "9"},
      {"7 / 2", "3.5"},
      {"TRUE OR FALSE XOR TRUE", "False"},
      {"+5", "5"},
      {"'a' + 'b' = 'ab'", "True"},
      {"2147483646", "2147483646"},
      {"1 + 2 3", "3"},
  };
  // "-2 ^ 2" is 4, so prefix minus binds before ^. "2 ^ 3 ^ 2" is 64, so ^ groups from the left.
  // "1 SHL 3 + 1" is 9, so SHL binds before +. OR and XOR are taken left to right. "1 + 2 3"
  // yields 3, while "1 + 2 3 4" is an error below.
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.result) << c.expr;
}

TEST_F(EvalTest, ConstantKinds) {
  Value v;
  ASSERT_TRUE(calc.Evaluate(Tokenize("2147483646"), v));
  EXPECT_EQ(v.kind, ValueKind::kInteger);
  ASSERT_TRUE(calc.Evaluate(Tokenize("2147483647"), v));
  // 2147483647 no longer reads as an integer and becomes a float.
  EXPECT_EQ(v.kind, ValueKind::kFloat);
  ASSERT_TRUE(calc.Evaluate(Tokenize("2.0"), v));
  EXPECT_EQ(v.kind, ValueKind::kFloat);
  ASSERT_TRUE(calc.Evaluate(Tokenize("\"k\""), v));
  // With no language text for "k", a double-quoted constant keeps its quotes.
  EXPECT_EQ(v.Text(), "\"k\"");
}

TEST_F(EvalTest, NumberReaderSeparators) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{"1,234.5", true, 1234.5}, {"1.234,5", true, 1234.5}, {"1,5", true, 1.5},
                        {"1.2.3", false, 0},       {"12AB", false, 0},        {" -3 ", true, -3}};
  for (const Case& c : cases) {
    double d = 0;
    EXPECT_EQ(ReadNumberConstant(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    }
  }
}

TEST_F(EvalTest, LanguageTextsReplaceDoubleQuotedOperands) {
  ASSERT_TRUE(Run("x := 'Ab' + \"menu.start\"; y := \"menu.start\"; z := \"none\" + ''"));
  EXPECT_EQ(Text("X"), "AbGo");
  // A double-quoted constant that stands alone keeps its quotes; only one inside an operation with
  // another operand is replaced. "none" has no text, so it also stays quoted.
  EXPECT_EQ(Text("Y"), "\"menu.start\"");
  EXPECT_EQ(Text("Z"), "\"none\"");
}

TEST_F(EvalTest, ArgumentsAreTaggedAndVarArgumentsCopiedBack) {
  FakeElement self("Btn1", calc.State().handles);
  self.values["PX"] = Value::Integer(7);
  calc.State().current_element = &self;
  ASSERT_TRUE(
      Run("x := 1; a := tagof(x); b := tagof(x + 0); c := TAGOF(y);"
          "arr[2] := 5; d := tagOf(arr[2]); i := 2; e := tagof(arr[i]);"
          "f := tagof(SELF.PX); SetFirst(SELF.PX);"
          "SetFirst(x); SetFirst(arr[2]); SetFirst(arr[i])"))
      << calc.ErrorMessage() << " in " << calc.ErrorFragment();
  // Only a plain variable or an array element with a constant index is tagged VAR. An expression,
  // an unknown name, a variable index or an element property such as SELF.PX is tagged VALUE.
  EXPECT_EQ(Text("A"), "VAR");
  EXPECT_EQ(Text("B"), "VALUE");
  EXPECT_EQ(Text("C"), "VALUE");
  EXPECT_EQ(Text("D"), "VAR");
  EXPECT_EQ(Text("E"), "VALUE");
  EXPECT_EQ(Text("F"), "VALUE");
  // SELF.PX went in as a VALUE, so SetFirst's 99 did not reach the element.
  EXPECT_EQ(ToText(self.values["PX"]), "7");
  EXPECT_EQ(Text("X"), "99");
  EXPECT_EQ(Text("ARR[2]"), "99");
}

// A VAR argument goes back to its variable after the call even when the function left it as
// it came: a change the function made to the variable by name meanwhile is overwritten.
TEST_F(EvalTest, VarArgumentsGoBackOverTheFunctionsOwnChanges) {
  calc.RegisterFunction("SetByName", [](TPasCalc& sender, TVarList& p, TVar&) {
    return p.Count() == 3 && sender.WriteVariable(ToText(p.At(0).value), p.At(1).value);
  });
  ASSERT_TRUE(Run("x := 1; s := 'abc'; k := 4;"
                  "SetByName('X', 5, x); SetByName('S', 'zz', s);"
                  "t := 0; SetByName('T', 9, k)"))
      << calc.ErrorMessage();
  // Each VAR argument's value from before the call goes back over the write by name. T was not
  // passed as VAR, so it keeps 9.
  EXPECT_EQ(Text("X"), "1");
  EXPECT_EQ(Text("S"), "abc");
  EXPECT_EQ(Text("K"), "4");
  EXPECT_EQ(Text("T"), "9");
}

TEST_F(EvalTest, RegisteredFunctionIsCalledEvenOverAVariable) {
  // The call reaches the registered function although a variable of the same name exists.
  ASSERT_TRUE(Run("SETFIRST := 5; x := 1; SetFirst(x)")) << calc.ErrorMessage();
  EXPECT_EQ(Text("X"), "99");
}

TEST_F(EvalTest, RegistrationReplacesAndRemoves) {
  // Registering an existing name replaces its function and returns true. nullptr removes it, and a
  // name starting with a digit is refused.
  EXPECT_TRUE(calc.RegisterFunction("tagof", SetFirst));
  ASSERT_TRUE(Run("x := 1; TagOf(x)"));
  EXPECT_EQ(Text("X"), "99");
  EXPECT_TRUE(calc.RegisterFunction("TAGOF", nullptr));
  EXPECT_FALSE(Run("x := 1; TagOf(x)"));
  EXPECT_EQ(calc.ErrorMessage(), "Unknown function: TAGOF");
  EXPECT_FALSE(calc.RegisterFunction("3bad", SetFirst));
}

struct ErrorCase {
  const char* source;
  const char* message;
  int code;
};

class EvalErrorTest : public EvalTest, public ::testing::WithParamInterface<ErrorCase> {};

// The second run finds the executable form already read and must fail the same way.
TEST_P(EvalErrorTest, ReportsMessageAndCodeOnEveryRun) {
  const ErrorCase& c = GetParam();
  // Errors must be the same on both runs.
  for (int run = 1; run <= 2; ++run) {
    EXPECT_FALSE(Run(c.source)) << c.source << " run " << run;
    EXPECT_EQ(calc.ErrorMessage(), c.message) << c.source << " run " << run;
    EXPECT_EQ(calc.ErrorCode(), c.code) << c.source << " run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, EvalErrorTest,
    ::testing::Values(ErrorCase{"x := 12AB", "Invalid number: 12AB", 1},
                      ErrorCase{"x := 1.2.3", "Invalid number: 1.2.3", 1},
                      ErrorCase{"x := NOT NOT 1", "Unknown or invalid operator in expression: NOT",
                                1},
                      ErrorCase{"x := - -5", "Unknown or invalid operator in expression: -", 1},
                      ErrorCase{"x := (1 + 2", "')' expected", 2},
                      ErrorCase{"x := nosuch", "Variable not found: NOSUCH", 3},
                      ErrorCase{"x := 'a' - 1", "Invalid operand types for \"-\"", 5},
                      ErrorCase{"x := 'a' + 1", "Invalid operand types for \"+\"", 5},
                      ErrorCase{"x := -'a'", "Invalid operand types for \"-\"", 5},
                      ErrorCase{"x := NOT 'a'", "Invalid operand types for \"NOT\"", 5},
                      ErrorCase{"x := 1 / 0", "Invalid operand types for \"/\"", 5},
                      ErrorCase{"x := 'abc", "Unterminated string: 'abc", 6},
                      ErrorCase{"x := tagof(1", "Invalid function params: 1 ", 1},
                      ErrorCase{"x := tagof(1, 2)", "Invalid parameters, function TAGOF", 7},
                      ErrorCase{"x := nofunc(1)", "Unknown function: NOFUNC", 8},
                      ErrorCase{"s := 'abcd'; x := s[0]", "String index out of range: 0", 19},
                      ErrorCase{"s := 'abcd'; x := s[5]", "String index out of range: 5", 19},
                      ErrorCase{"s := 'abcd'; x := s[1, 2]", "Invalid string index", 19},
                      ErrorCase{"n := 5; x := n[1]", "Invalid variable type: N", 5},
                      ErrorCase{"s := 'ab'; x := s[1][1]", "Variable with same name exist : S", 24},
                      ErrorCase{"a[1] := 1; x := a", "Array with same name exist : A", 24},
                      ErrorCase{"x := a[1", "] expected", 21},
                      // An unclosed bracket after an existing variable in an operand.
                      ErrorCase{"y := 2; x := 1 + y[", "] expected", 21},
                      ErrorCase{"a[1] := 1; x := a['q']", "Invalid index: 'q' ", 5},
                      // A constant index with tokens trailing it is still an error.
                      ErrorCase{"a[2((] := 1", "Error in expression: 2 ( ( ", 1},
                      ErrorCase{"a[2] := 1; x := a[2((]", "Error in expression: 2 ( ( ", 1},
                      ErrorCase{"x := 1 + 2 3 4", "Error in expression", 1},
                      ErrorCase{"x := ", "Empty string - not expression", 1},
                      ErrorCase{"x := .x", "Variable not found: .X", 3}));

}  // namespace
}  // namespace oxa::test
