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
    Run(s);  // any outcome but a crash is fine
  }
  SUCCEED();
}

}  // namespace
}  // namespace oxa::test
