// Preparation: procedures, USES and INCLUDE files, the token cache, and running prepared
// text on another interpreter.
#include <memory>

#include "script/proc_list.h"
#include "script_fixture.h"

namespace oxa::test {
namespace {

TEST_F(ScriptTest, IncludeInsertsStatementsAndUsesKeepsOnlyProcedures) {
  WriteFile("Lib.pas", "procedure Twice(a); a := a * 2;\nfromlib := 1;");
  WriteFile("body.inc", "y := y + 10;");
  ASSERT_TRUE(Run("USES 'lib.PAS'; x := 3; Twice(x); y := 1; INCLUDE 'BODY.inc'"))
      << calc.ErrorMessage();
  EXPECT_EQ(Text("X"), "6");
  EXPECT_EQ(Text("Y"), "11");
  EXPECT_FALSE(calc.Variables().Exists("FROMLIB"));
}

TEST_F(ScriptTest, IncludePathsUseBackslashesAndNestedFolders) {
  std::filesystem::create_directories(folder_ / "Scripts");
  WriteFile("Scripts/common.pas", "z := 5");
  ASSERT_TRUE(Run("INCLUDE 'scripts\\Common.pas'")) << calc.ErrorMessage();
  EXPECT_EQ(Text("Z"), "5");
}

TEST_F(ScriptTest, SelfIncludingFileStopsAtTheNestingBound) {
  WriteFile("loop.pas", "INCLUDE 'loop.pas'");
  EXPECT_FALSE(Run("INCLUDE 'loop.pas'"));
  EXPECT_EQ(calc.ErrorCode(), 25);
}

TEST_F(ScriptTest, PreparedTextCarriesItsProceduresToAnotherInterpreter) {
  std::string prepared = calc.Prepare("function Sq(n); result := n * n; x := Sq(7)");
  ASSERT_EQ(calc.ErrorCode(), 0);
  TPasCalc other;
  ASSERT_TRUE(other.Run(prepared)) << other.ErrorMessage();
  TVar x;
  ASSERT_TRUE(other.Variables().FetchLocal("X", x));
  EXPECT_EQ(ToText(x.value), "49");
  // Running again re-installs them without a duplicate-name error.
  EXPECT_TRUE(other.Run(prepared));
}

// Stands in for a hook property setter: prepares new text on the running interpreter.
bool PrepareText(TPasCalc& calc, TVarList& p, TVar&) {
  if (p.Count() != 1) return false;
  calc.Prepare(ToText(p.At(0).value));
  return true;
}

TEST_F(ScriptTest, PreparingDuringARunKeepsTheRunningHookIntact) {
  calc.RegisterFunction("PrepareText", PrepareText);
  ASSERT_TRUE(
      Run("PROCEDURE Inc1(a); a := a + 1; n := 0;"
          "BEGIN BEGIN PrepareText('y := 2'); Inc1(n); GOTO DONE END END;"
          "n := 100; DONE: Inc1(n)"))
      << calc.ErrorMessage();
  EXPECT_EQ(Text("N"), "2");
  // An error in the newly prepared text ends the running hook.
  EXPECT_FALSE(Run("x := 1; PrepareText('BEGIN'); x := 2"));
  EXPECT_EQ(calc.ErrorMessage(), "END expected");
  EXPECT_EQ(Text("X"), "1");
}

TEST_F(ScriptTest, PrepareAcceptsTokenFormAndReusesItsCache) {
  std::string first = calc.Prepare("x := 1");
  EXPECT_EQ(calc.Prepare("x := 1"), first);
  EXPECT_EQ(calc.Prepare(first), first);  // already token form
  EXPECT_TRUE(calc.Run(first));
}

TEST_F(ScriptTest, PrepareResetsErrorStateAndReturnsTextUpToTheError) {
  EXPECT_FALSE(Run("BREAK"));
  std::string prepared = calc.Prepare("x := 1; BEGIN y := 2");
  EXPECT_EQ(calc.ErrorMessage(), "END expected");
  EXPECT_TRUE(calc.Run(prepared));
  EXPECT_EQ(Text("X"), "1");
  calc.Prepare("x := 1");
  EXPECT_EQ(calc.ErrorCode(), 0);
}

}  // namespace
}  // namespace oxa::test

namespace oxa::test {
namespace {

// A call in progress uses its record by reference: a record that leaves the list meanwhile
// (cleared, or the list assigned anew) lives until the last call holding the list returns.
TEST(ProcedureList, RecordsLeavingWhileHeldLiveUntilTheLastRelease) {
  TProcList list;
  TProcedure f;
  f.name = "F";
  ASSERT_TRUE(list.Add(f));
  std::weak_ptr<const TProcedure> record = list.At(0);
  list.Hold();
  list.Hold();
  list.Clear();
  TProcList other;
  TProcedure g;
  g.name = "G";
  ASSERT_TRUE(other.Add(g));
  std::weak_ptr<const TProcedure> replaced = other.At(0);
  list = other;
  other.Clear();
  list = TProcList();
  list.Release();
  EXPECT_FALSE(record.expired());
  EXPECT_FALSE(replaced.expired());
  list.Release();
  EXPECT_TRUE(record.expired());
  EXPECT_TRUE(replaced.expired());
}

}  // namespace
}  // namespace oxa::test
