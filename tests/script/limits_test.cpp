// Malformed or hostile scripts end with an error instead of crashing or hanging.
#include "script_fixture.h"

namespace oxa::test {
namespace {

TEST_F(ScriptTest, DeepNestingEndsWithAnError) {
  std::string parens = "x := " + std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_FALSE(Run(parens));
  EXPECT_EQ(calc.ErrorMessage(), "Nesting too deep");

  std::string blocks;
  for (int i = 0; i < 3000; ++i) blocks += "BEGIN ";
  blocks += "x := 1";
  for (int i = 0; i < 3000; ++i) blocks += " END";
  EXPECT_FALSE(Run(blocks));
  EXPECT_EQ(calc.ErrorMessage(), "Nesting too deep");

  EXPECT_FALSE(Run("PROCEDURE R(); R(); R()"));
  EXPECT_EQ(calc.ErrorMessage(), "Nesting too deep");
  // The interpreter is usable afterwards.
  EXPECT_TRUE(Run("x := (((1)))"));
}

// Parentheses around operands only reach the bound at the same depth as parentheses around
// a call (which adds no level of its own here), and raise the same error there.
TEST_F(ScriptTest, ParenthesesReachTheNestingBoundAtOneDepth) {
  calc.RegisterFunction("Zero", [](TPasCalc&, TVarList&, TVar& r) {
    r.value = Value::Integer(0);
    return true;
  });
  auto deepest = [&](const std::string& inner) {
    for (int n = 1; n < 400; ++n) {
      const std::string nested = std::string(n, '(') + inner + std::string(n, ')');
      if (!Run("b := 1; x := -" + nested)) {
        EXPECT_EQ(calc.ErrorMessage(), "Nesting too deep") << inner << " at " << n;
        return n - 1;
      }
    }
    return -1;
  };
  const int plain = deepest("b * 2");
  EXPECT_GT(plain, 100);
  EXPECT_EQ(plain, deepest("b * 2 + Zero()"));
}

TEST_F(ScriptTest, StepLimitEndsEndlessLoops) {
  calc.SetStepLimit(1000);
  for (const char* endless : {"WHILE TRUE DO ;", "L: GOTO L", "REPEAT x := 1 UNTIL FALSE",
                              "i := 0; FOR i := 1 TO 2000000000 DO BEGIN END"}) {
    EXPECT_FALSE(Run(endless)) << endless;
    EXPECT_EQ(calc.ErrorMessage(), "Step limit exceeded") << endless;
  }
  EXPECT_TRUE(Run("n := 0; WHILE n < 100 DO n := n + 1"));
}

TEST_F(ScriptTest, StringsCannotGrowWithoutBound) {
  EXPECT_FALSE(Run("s := 'a'; WHILE TRUE DO s := s + s"));
  EXPECT_EQ(calc.ErrorMessage(), "Invalid operand types for \"+\"");
  EXPECT_LE(ToText(Var("S")).size(), kMaxStringLength);
}

// Copies of a string within the string bound, in many variables or kept by script calls for
// undoing, stop at the interpreter's variable budget with an error line.
TEST_F(ScriptTest, VariablesStayWithinTheBudget) {
  const std::string big = "i := 0; s := 'abcdefgh'; WHILE Length(s) < 1048576 DO s := s + s; ";
  const struct {
    const char* what;
    std::string source;
  } cases[] = {
      {"array elements", big + "FOR i := 1 TO 1000 DO t[i] := s"},
      {"named variables", big + "REPEAT i := i + 1; SetVar('V' + IntToStr(i), s) UNTIL FALSE"},
      {"one last statement", big + "t := s + s"},
      {"values kept by nested calls",
       big + "PROCEDURE R(n); BEGIN s := s + 'x'; IF n > 0 THEN R(n - 1) END; R(200)"},
  };
  calc.RegisterFunction("SetVar", [](TPasCalc& c, TVarList& p, TVar&) {
    return c.Variables().Store({ToText(p.At(0).value), p.At(1).value});
  });
  calc.RegisterFunction("Length", [](TPasCalc&, TVarList& p, TVar& r) {
    r.value = Value::Integer(static_cast<int32_t>(ToText(p.At(0).value).size()));
    return true;
  });
  calc.RegisterFunction("IntToStr", [](TPasCalc&, TVarList& p, TVar& r) {
    r.value = Value::String(ToText(p.At(0).value));
    return true;
  });
  calc.SetVariableBudget(3 << 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Run(c.source));
    EXPECT_EQ(calc.ErrorMessage(), "Variables too large");
    // One statement past the budget at most: here one more 1 MB copy (or two for "t").
    EXPECT_LE(calc.Variables().Bytes(), (3u << 20) + (2u << 20) + 4096);
  }
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), std::size(cases));
  EXPECT_EQ(lines[0].rfind("Variables too large (", 0), 0u) << lines[0];
  // Below the budget the same work succeeds.
  EXPECT_TRUE(Run(big + "t[1] := s")) << calc.ErrorMessage();
}

TEST_F(ScriptTest, GarbageSourcesNeverCrash) {
  const char* sources[] = {
      "",
      ";;;",
      "(",
      ")",
      "[",
      "]]]",
      "a[",
      "a[1][",
      "x := '",
      "IF",
      "IF THEN",
      "FOR",
      "CASE",
      "CASE x OF",
      "REPEAT",
      "UNTIL",
      "GOTO",
      ":",
      "a:b:c",
      "x := ,",
      "f(,,)",
      "\x7f",
      "\x7f\x7f",
      "\x7f"
      "A",
      "BEGIN",
      "END END",
      "x..y",
      "PROCEDURE",
      "FUNCTION F(",
      "USES",
      "INCLUDE",
      "x := 1 ELSE",
      "ELSE",
      "x[1,2,3] := 1",
  };
  for (const char* s : sources) {
    Run(s);  // any outcome but a crash is fine, and the interpreter stays usable
    EXPECT_TRUE(Run("x := 1")) << s;
  }
}

}  // namespace
}  // namespace oxa::test
