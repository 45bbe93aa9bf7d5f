// Core functions called from scripts, as games call them.
#include "library/core_functions.h"

#include "script/date_time.h"
#include "script/script_fixture.h"

namespace oxa::test {
namespace {

// Base setup runs first, then the core functions are registered on its interpreter.
class CoreTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    RegisterCoreFunctions(calc);
  }
};

// Each case assigns expr to R, then checks both R's text and its kind.
struct ExprCase {
  const char* expr;
  const char* text;  // ToText of the result
  ValueKind kind;
};

class CoreResultTest : public CoreTest, public ::testing::WithParamInterface<ExprCase> {};

TEST_P(CoreResultTest, GivesValueOfKind) {
  const ExprCase& c = GetParam();
  // The error message is printed with the expression, so a failing case names itself.
  ASSERT_TRUE(Run(std::string("R := ") + c.expr)) << c.expr << ": " << calc.ErrorMessage();
  EXPECT_EQ(Text("R"), c.text) << c.expr;
  EXPECT_EQ(Var("R").kind, c.kind) << c.expr;
}

// Short kind names keep each case of the tables on one line.
constexpr ValueKind kS = ValueKind::kString;
constexpr ValueKind kI = ValueKind::kInteger;
constexpr ValueKind kF = ValueKind::kFloat;
constexpr ValueKind kW = ValueKind::kWord;
constexpr ValueKind kD = ValueKind::kDateTime;

// Worked examples: Copy with start 0 reads from the first character, and Copy('abcdef', 2.9, 2.9)
// truncates both to 2, giving "bc". IntToStr rounds half to even, 2.5 to 2 and 3.5 to 4, so "24".
// Char(321) gives "A", since 321 - 256 = 65. Length(12) counts the text "12", so 3 + 2 = 5. A
// Format argument that is missing gives nothing, so '%d %d' with one argument is "1 ".
INSTANTIATE_TEST_SUITE_P(
    Text, CoreResultTest,
    ::testing::Values(
        ExprCase{"Copy('abcdef', 0, 2)", "ab", kS}, ExprCase{"Copy('abcdef', 3, 100)", "cdef", kS},
        ExprCase{"Copy('abc', 5, 1)", "", kS}, ExprCase{"Copy('abc', 2, -1)", "", kS},
        ExprCase{"Copy('abcdef', 2.9, 2.9)", "bc", kS}, ExprCase{"Poss('', 'abc')", "0", kI},
        ExprCase{"Poss('c', 'abc')", "3", kI}, ExprCase{"Poss('x', 'abc')", "0", kI},
        ExprCase{"Length('abc') + Length(12)", "5", kI},
        ExprCase{"IntToStr(2.5) + IntToStr(3.5)", "24", kS}, ExprCase{"Char(321)", "A", kS},
        ExprCase{"StrToInt(' -42')", "-42", kI}, ExprCase{"StrToInt('$FF')", "255", kI},
        ExprCase{"FloatToStr(1.5)", "1.5", kS}, ExprCase{"FloatToStr(10)", "10", kS},
        ExprCase{"FloatToStr(1/3)", "0.333333333333333", kS},
        ExprCase{"FloatToStr(100000000000000000000.0)", "100000000000000000000", kS},
        ExprCase{"StrToFloat(' 2.5e1 ')", "25", kF},
        ExprCase{"Trim(Char(9) + ' a b ' + Char(0))", "a b", kS},
        ExprCase{"TrimLeft('  a  ') + '|'", "a  |", kS},
        ExprCase{"TrimRight('  a  ') + '|'", "  a|", kS},
        ExprCase{"UpperCase('abc\xE0\xFF\xB8')", "ABC\xC0\xDF\xA8", kS},
        ExprCase{"LowerCase('ABC\xC0\xDF\xA8')", "abc\xE0\xFF\xB8", kS},
        ExprCase{"Format('%d of %d', 3, 7)", "3 of 7", kS},
        ExprCase{"Format('%.2f', 1/3)", "0.33", kS},
        ExprCase{"Format('[%5d|%-5d]', 42, 42)", "[   42|42   ]", kS},
        ExprCase{"Format('%.3d %x %s', 7, 255, 'hi')", "007 FF hi", kS},
        ExprCase{"Format('%d', 2.7) + Format('%d', -2.7)", "2-2", kS},
        ExprCase{"Format('%.2s|%n', 'abc', 1234567.891)", "ab|1,234,567.89", kS},
        ExprCase{"Format('%d %d', 1)", "1 ", kS},
        ExprCase{"Format('100%% %d %', 5)", "100% 5 %", kS},
        ExprCase{"Format('%s-%s', TRUE, 1.5)", "True-1.5", kS},
        ExprCase{"Decode(1, 1, 'one', 2, 'two', 'many')", "one", kS},
        ExprCase{"Decode(5, 1, 'one', 2, 'two', 'many')", "many", kS},
        ExprCase{"Decode('b', 'a', 1, 'b', 2)", "2", kI}));

// Round goes half to even: -2.5 to -2, 3.5 to 4. Mod takes the dividend's sign: -7 mod 3 is -1, 7
// mod -3 is 1. Abs and IntPower give floats even for integer input, and Random(0) gives 0 rather
// than failing.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CoreResultTest,
    ::testing::Values(ExprCase{"Round(-2.5)", "-2", kI}, ExprCase{"Round(3.5)", "4", kI},
                      ExprCase{"Trunc(-2.7)", "-2", kI}, ExprCase{"Floor(-2.2)", "-3", kI},
                      ExprCase{"Ceil(-2.2)", "-2", kI},
                      ExprCase{"Int(-2.7)", "-2", ValueKind::kInt64},
                      ExprCase{"Frac(-2.5)", "-0.5", kF}, ExprCase{"Abs(-3)", "3", kF},
                      ExprCase{"Mod(-7, 3)", "-1", kI}, ExprCase{"Mod(7, -3)", "1", kI},
                      ExprCase{"Sign(0.4) + 10 * Sign(-3)", "-10", kI},
                      ExprCase{"IntPower(2, 10)", "1024", kF}, ExprCase{"Sqr(1.5)", "2.25", kF},
                      ExprCase{"Sqrt(16) + Exp(0) + Ln(1)", "5", kF},
                      ExprCase{"Max(2, 7, 3)", "7", kI}, ExprCase{"Min('b', 'a')", "a", kS},
                      ExprCase{"Max(1.5, 0.5)", "1.5", kF}, ExprCase{"Random(1)", "0", kI},
                      ExprCase{"Random(0)", "0", kI}));

// Dates count days from 30.12.1899 as day 0, whose text is empty; 01.01.1900 is day 2. 2000 is a
// leap year, so February has 29 days and the year 366; 1900 is not, 365. IncMonth clamps 31
// January to 28 February. DayOfWeek counts Sunday (7 January 2024) as 1 and Saturday as 7. Jan 1
// to Jul 1 2001 is 31+28+31+30+31+30 = 181 days. A quoted d is copied literally and '/' prints as
// '.'.
INSTANTIATE_TEST_SUITE_P(
    Dates, CoreResultTest,
    ::testing::Values(
        ExprCase{"EncodeDate(1899, 12, 30) + 0", "", kD},
        ExprCase{"EncodeDate(1900, 1, 1) - 0", "01.01.1900", kD},
        ExprCase{"EncodeDate(1900, 1, 1) - EncodeDate(1899, 12, 30)", "2", kF},
        ExprCase{"EncodeDate(2000, 3, 1) - EncodeDate(2000, 2, 1)", "29", kF},
        ExprCase{"YearDays(EncodeDate(2000, 3, 1))", "366", kW},
        ExprCase{"YearDays(EncodeDate(1900, 3, 1))", "365", kW},
        ExprCase{"YearFrac(EncodeDate(2001, 7, 1), EncodeDate(2001, 1, 1)) * 365", "181", kF},
        ExprCase{"YearFrac(EncodeDate(2001, 1, 1), EncodeDate(2002, 1, 1))", "1", kF},
        ExprCase{"DayOfWeek(EncodeDate(2024, 1, 7))", "1", kW},
        ExprCase{"DayOfWeek(EncodeDate(2024, 1, 13))", "7", kW},
        ExprCase{"DateToStr(IncMonth(EncodeDate(2001, 1, 31), 1))", "28.02.2001", kS},
        ExprCase{"DateToStr(IncMonth(EncodeDate(2001, 1, 31), -2))", "30.11.2000", kS},
        ExprCase{"TimeToStr(EncodeTime(13, 5, 9, 0))", "13:05:09", kS},
        ExprCase{"EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0)", "03.02.2001 04:05:06", kD},
        ExprCase{"StrToDate('03.02.2001') - EncodeDate(2001, 2, 3)", "0", kF},
        ExprCase{"StrToTime('12:00')", "12:00:00", kD},
        ExprCase{"FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EncodeDate(2001, 2, 3) + "
                 "EncodeTime(4, 5, 6, 7))",
                 "2001-02-03 04:05:06.007", kS},
        ExprCase{"FormatDateTime('dddd d mmmm yy, h:mm am/pm', EncodeDate(2024, 1, 7) + "
                 "EncodeTime(15, 4, 0, 0))",
                 "Sunday 7 January 24, 3:04 pm", kS},
        ExprCase{"FormatDateTime(Char(39) + 'd' + Char(39) + '/d', EncodeDate(2024, 1, 7))", "d.7",
                 kS},
        // Bytes above 127 (Cyrillic in code page 1251) are copied as they stand.
        ExprCase{"FormatDateTime('d' + Char(251) + Char(251) + Char(200) + 'd', "
                 "EncodeDate(2024, 1, 7))",
                 "7\xFB\xFB\xC8" "7", kS}));

TEST_F(CoreTest, VarArgumentsGiveResultsBack) {
  // Each call here writes back into a variable argument, so every target is given a value first.
  ASSERT_TRUE(
      Run("S := 'abcdef'; R1 := Delete(S, 2, 3); T := 'ad'; Insert('bc', T, 2);"
          "V := 0; C := 0; V2 := 0; C2 := 0; Val('12.5', V, C); Val('12x', V2, C2);"
          "I := 1; Inc(I); Inc(I, 10); J := 5; Dec(J); W := 'a'; Inc(W, 'x');"
          "Y := 0; M := 0; D := 0; H := 0; MI := 0; SE := 0; MS := 0;"
          "DecodeDate(EncodeDate(2001, 2, 3), Y, M, D);"
          "DecodeTime(EncodeTime(4, 5, 6, 7), H, MI, SE, MS)"))
      << calc.ErrorMessage();
  // Delete removes "bcd" from "abcdef" in place and also returns the result.
  EXPECT_EQ(Text("S"), "aef");
  EXPECT_EQ(Text("R1"), "aef");
  EXPECT_EQ(Text("T"), "abcd");
  EXPECT_EQ(Var("V").kind, ValueKind::kFloat);
  EXPECT_EQ(Text("V"), "12.5");
  EXPECT_EQ(Text("C"), "0");
  // Val('12x') stores 3, the position of the first character it cannot read.
  EXPECT_EQ(Text("C2"), "3");
  // 1, then +1, then +10 gives 12.
  EXPECT_EQ(Text("I"), "12");
  EXPECT_EQ(Text("J"), "4");
  // Inc on a string appends the second argument.
  EXPECT_EQ(Text("W"), "ax");
  EXPECT_EQ(Text("Y") + "-" + Text("M") + "-" + Text("D"), "2001-2-3");
  EXPECT_EQ(Var("Y").kind, ValueKind::kWord);
  EXPECT_EQ(Text("H") + Text("MI") + Text("SE") + Text("MS"), "4567");
}

TEST_F(CoreTest, GetVarAndSetVarUseComputedNames) {
  // Names are looked up case-insensitively and with spaces trimmed, so ' a1 ' reaches A1.
  ASSERT_TRUE(
      Run("A1 := 10; A2 := 20; I := 2; X := GetVar('a' + IntToStr(I));"
          "SetVar(' a1 ', 'z'); N := GetVar('nosuch')"))
      << calc.ErrorMessage();
  EXPECT_EQ(Text("X"), "20");
  EXPECT_EQ(Text("A1"), "z");
  // GetVar of an unknown name gives an empty value, while SetVar of one fails (see the failure
  // cases).
  EXPECT_TRUE(Var("N").IsEmpty());
}

// The message is compared whole, not by prefix.
struct FailCase {
  const char* source;
  const char* message;  // the whole error message
};

class CoreFailureTest : public CoreTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CoreFailureTest, ReportsInvalidCall) {
  const FailCase& c = GetParam();
  EXPECT_FALSE(Run(c.source));
  EXPECT_EQ(calc.ErrorMessage(), c.message) << c.source;
  // Every failing call in these tables reports error code 7.
  EXPECT_EQ(calc.ErrorCode(), 7) << c.source;
}

// Where an underlying failure has its own text, it follows " : ". Delete fails on a literal first
// argument though it works on S above. Max fails on mixed integer and float. StrToFloat rejects a
// decimal comma. Decode with no match and no default fails. Now fails when given any argument.
INSTANTIATE_TEST_SUITE_P(
    Calls, CoreFailureTest,
    ::testing::Values(
        FailCase{"X := Delete('abc', 1, 1)", "Invalid parameters, function DELETE"},
        FailCase{"X := Copy('abc', 1)", "Invalid parameters, function COPY"},
        FailCase{"X := Max(2, 7.5)", "Invalid parameters, function MAX"},
        FailCase{"SetVar('nosuch', 1)", "Invalid parameters, function SETVAR"},
        FailCase{"X := StrToFloat('1,5')", "Invalid parameters, function STRTOFLOAT"},
        FailCase{"X := Decode(5, 1, 'one')", "Invalid parameters, function DECODE"},
        FailCase{"X := Mod(7, 0)", "Invalid parameters, function MOD : Division by zero"},
        FailCase{"X := StrToInt('12a')",
                 "Invalid parameters, function STRTOINT : '12a' is not a valid integer value"},
        FailCase{"X := Ln(0)",
                 "Invalid parameters, function LN : Invalid floating point operation"},
        FailCase{"X := Sqrt(-1)",
                 "Invalid parameters, function SQRT : Invalid floating point operation"},
        FailCase{"X := EncodeDate(2001, 2, 29)",
                 "Invalid parameters, function ENCODEDATE : Invalid argument to date encode"},
        FailCase{"X := EncodeTime(24, 0, 0, 0)",
                 "Invalid parameters, function ENCODETIME : Invalid argument to time encode"},
        FailCase{"X := Sin('abc')",
                 "Invalid parameters, function SIN : Could not convert variant of type (String) "
                 "into type (Double)"},
        FailCase{"X := Format('%d', 'abc')",
                 "Invalid parameters, function FORMAT : Format '%d' invalid or incompatible "
                 "with argument"},
        FailCase{"X := Format('%99999d', 1)",
                 "Invalid parameters, function FORMAT : Format width or precision too large"},
        FailCase{"X := Now(1)", "Invalid parameters, function NOW"}));

// Every way a script builds a string stops at the bound in force; a result of exactly the
// bound is still allowed. The bound is lowered here so the cases stay small.
TEST_F(CoreTest, EveryStringBuilderStopsAtTheBound) {
  // Puts the usual bound back on leaving the test by any path, so later tests do not run under 40.
  struct Restore {
    ~Restore() { SetMaxStringLength(kMaxStringLength); }
  } restore;
  // With the bound at 40 and S of 20 characters, S + S is exactly 40, and one more character makes
  // 41.
  SetMaxStringLength(40);
  const std::string s20 = "S := '" + std::string(20, 'x') + "'; ";
  // Each case goes one step past 40: the + operator reports an operand type error, the functions
  // report String too long.
  const FailCase cases[] = {
      {"S := S + S + 'y'", "Invalid operand types for \"+\""},
      {"S := S + S; Insert('y', S, 3)", "Invalid parameters, function INSERT : String too long"},
      {"X := Format('%s%s!', S, S)", "Invalid parameters, function FORMAT : String too long"},
      {"X := FormatDateTime('c c c', 1.5)",
       "Invalid parameters, function FORMATDATETIME : String too long"},
  };
  for (const FailCase& c : cases) {
    EXPECT_FALSE(Run(s20 + c.source)) << c.source;
    EXPECT_EQ(calc.ErrorMessage(), c.message) << c.source;
  }
  // Each of these results lands at or below 40, and exactly 40 is allowed.
  for (const char* fits : {"X := S + S", "X := S; Insert(S, X, 1)", "X := Format('%s%s', S, S)",
                           "X := FormatDateTime('c c', 1.5)"}) {
    EXPECT_TRUE(Run(s20 + fits)) << fits << ": " << calc.ErrorMessage();
    EXPECT_LE(Text("X").size(), 40u) << fits;
  }
}

TEST_F(CoreTest, IncOnAPathOrValueHasNoEffectAndDoesNotFail) {
  ASSERT_TRUE(Run("I := 1; Inc(I + 0); Inc(5)")) << calc.ErrorMessage();
  EXPECT_EQ(Text("I"), "1");
}

// The generator steps s = s * 134775813 + 1 modulo 2^32 and draws (s * range) >> 32, which is
// always below range.
TEST_F(CoreTest, RandomFollowsTheGamesGenerator) {
  calc.State().random.SetSeed(12345);
  ASSERT_TRUE(Run("A := Random(1000); B := Random(1000)"));
  // s1 = 12345 * 134775813 + 1 mod 2^32, draw = (s1 * 1000) >> 32, and so on.
  uint32_t s1 = 12345u * 134775813u + 1u;
  uint32_t s2 = s1 * 134775813u + 1u;
  EXPECT_EQ(Text("A"), std::to_string((uint64_t{s1} * 1000) >> 32));
  EXPECT_EQ(Text("B"), std::to_string((uint64_t{s2} * 1000) >> 32));
  // After two draws the stored seed is the second state.
  EXPECT_EQ(calc.State().random.Seed(), s2);
}

TEST_F(CoreTest, NowDateAndTimeAgree) {
  // Date is the whole day of Now, so 0 <= N - D < 1, and Time holds only the fraction of a day.
  ASSERT_TRUE(Run("N := Now; D := Date; T := Time; OK := (D <= N) AND (N - D < 1)"));
  EXPECT_EQ(Text("OK"), "True");
  EXPECT_EQ(Var("N").kind, ValueKind::kDateTime);
  EXPECT_LT(Var("T").f, 1.0);
}

}  // namespace
}  // namespace oxa::test
