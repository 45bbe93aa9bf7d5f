// Number and date functions checked against values computed by another implementation of the
// same run-time library functions, set to the player's fixed locale ('.' decimal separator,
// dd.mm.yyyy, hh:nn:ss, English names). How the table was made, and the cases left out on
// purpose: reference/README.md.
#include "library/core_functions.h"
#include "script/script_fixture.h"

namespace oxa::test {
namespace {

// One row of the table: a script expression and the text the reference implementation gave for it.
struct RefCase {
  const char* expr;      // script expression
  // Compared as exact text, so sign, padding, separators and letter case all have to match.
  const char* expected;  // the reference's result, as text
};

// Parameterised over RefCase, so each row of the table below runs as its own test instance under
// the RunTimeLibrary prefix.
class ReferenceTableTest : public ScriptTest, public ::testing::WithParamInterface<RefCase> {
 protected:
  // Adds the core run-time functions to the fixture's calculator once the base fixture has set it
  // up, so that Format, EncodeDate, IncMonth and the rest resolve when a row runs.
  void SetUp() override {
    ScriptTest::SetUp();
    RegisterCoreFunctions(calc);
  }
};

// gtest builds a new fixture for every row, so a failing row neither leaves state behind nor hides
// the rows after it.
TEST_P(ReferenceTableTest, AgreesWithReference) {
  const RefCase& c = GetParam();
  // The expression is assigned to R so its result lands in a script variable. A parse or run
  // failure stops the row and reports the calculator's message instead of comparing.
  ASSERT_TRUE(Run(std::string("R := ") + c.expr)) << c.expr << ": " << calc.ErrorMessage();
  // The comparison is made on R's text form, so the way numbers are turned into text is part of
  // what every row checks.
  EXPECT_EQ(Text("R"), c.expected) << c.expr;
}

INSTANTIATE_TEST_SUITE_P(
    RunTimeLibrary, ReferenceTableTest,
    ::testing::Values(
        RefCase{R"(Format('%d|%5d|%-5d|', -7, 42, 42))", R"(-7|   42|42   |)"},
        RefCase{R"(Format('%.2f|%8.3f', 3.14159, -2.5))", R"(3.14|  -2.500)"},
        RefCase{R"(Format('%x|%s|%%', 255, 'ab'))", R"(FF|ab|%)"},
        RefCase{R"(Format('%g|%g', 0.5, 1234567.0))", R"(0.5|1234567)"},
        RefCase{R"(Format('%n', 1234567.891))", R"(1,234,567.89)"},
        RefCase{R"(Format('%.0f|%.0f|%.1f|%.0f', 1.5, 2.5, -0.25, 0.5))", R"(2|3|-0.3|1)"},
        RefCase{R"(Format('%.2f|%.0f|%.1f|%.3f|%.2f|%.1f', -0.001, -0.5, 0.15, 1.0005, 2.675, -0.05))",
                R"(0.00|-1|0.2|1.001|2.68|-0.1)"},
        RefCase{R"(Format('%.2n|%.0n|%.0f', 1234.565, -2.5, 0.0))", R"(1,234.57|-3|0)"},
        RefCase{R"(FloatToStr(-1.5))", R"(-1.5)"},
        RefCase{R"(FloatToStr(1/3))", R"(0.333333333333333)"},
        RefCase{R"(FloatToStr(-2/3))", R"(-0.666666666666667)"},
        RefCase{R"(FloatToStr(0.1 + 0.2))", R"(0.3)"},
        RefCase{R"(FormatDateTime('dd.mm.yyyy', EncodeDate(2024, 2, 29)))", R"(29.02.2024)"},
        RefCase{R"(FormatDateTime('dddd d mmmm yy', EncodeDate(2000, 1, 1)))",
                R"(Saturday 1 January 00)"},
        RefCase{R"(FormatDateTime('ddd d/m mmm', EncodeDate(1900, 3, 1)))", R"(Thu 1.3 Mar)"},
        RefCase{R"(FormatDateTime('hh:nn:ss', 0.75))", R"(18:00:00)"},
        RefCase{R"(FormatDateTime('c', EncodeDate(2023, 12, 31) + 0.5))", R"(31.12.2023 12:00:00)"},
        RefCase{R"(FormatDateTime('yyyy-mm-dd', EncodeDate(1, 1, 1)))", R"(0001-01-01)"},
        RefCase{R"(FormatDateTime('h am/pm', EncodeTime(13, 5, 0, 0)))", R"(1 pm)"},
        RefCase{R"(FormatDateTime('h AM/PM', EncodeTime(13, 5, 0, 0)))", R"(1 PM)"},
        RefCase{R"(FormatDateTime('h a/p', EncodeTime(13, 5, 0, 0)))", R"(1 p)"},
        RefCase{R"(FormatDateTime('h:nn A/P', EncodeTime(9, 5, 0, 0)))", R"(9:05 A)"},
        RefCase{R"(FormatDateTime('hh ampm', EncodeTime(13, 5, 0, 0)))", R"(01 PM)"},
        RefCase{R"(FormatDateTime('h ampm', EncodeTime(0, 30, 0, 0)))", R"(12 AM)"},
        RefCase{R"(FormatDateTime('h Am/pM a/P', EncodeTime(9, 5, 0, 0)))", R"(9 Am a)"},
        RefCase{R"(FormatDateTime('h Am/pM a/P', EncodeTime(21, 5, 0, 0)))", R"(9 pM P)"},
        RefCase{R"(FloatToStr(EncodeDate(2024, 2, 29)))", R"(45351)"},
        RefCase{R"(FloatToStr(EncodeDate(1899, 12, 30)))", R"(0)"},
        RefCase{R"(FloatToStr(EncodeDate(1900, 2, 28)))", R"(60)"},
        RefCase{R"(FloatToStr(EncodeDate(1, 1, 1)))", R"(-693593)"},
        RefCase{R"(FloatToStr(EncodeDate(9999, 12, 31)))", R"(2958465)"},
        RefCase{R"(FormatDateTime('dd.mm.yyyy', IncMonth(EncodeDate(2024, 1, 31), 1)))",
                R"(29.02.2024)"},
        RefCase{R"(FormatDateTime('dd.mm.yyyy', IncMonth(EncodeDate(2023, 1, 31), 1)))",
                R"(28.02.2023)"},
        RefCase{R"(FormatDateTime('dd.mm.yyyy', IncMonth(EncodeDate(2024, 3, 31), -1)))",
                R"(29.02.2024)"},
        RefCase{R"(FormatDateTime('dd.mm.yyyy', IncMonth(EncodeDate(2024, 2, 29), 12)))",
                R"(28.02.2025)"},
        RefCase{R"(FormatDateTime('dd.mm.yyyy', IncMonth(EncodeDate(2024, 1, 15), -13)))",
                R"(15.12.2022)"},
        RefCase{
            R"(FormatDateTime('dd.mm.yyyy hh:nn', IncMonth(EncodeDate(2024, 5, 31) + 0.25, 1)))",
            R"(30.06.2024 06:00)"},
        RefCase{R"(DayOfWeek(EncodeDate(2024, 2, 29)))", R"(5)"},
        RefCase{R"(DayOfWeek(EncodeDate(1899, 12, 30)))", R"(7)"},
        RefCase{R"(DayOfWeek(EncodeDate(1, 1, 1)))", R"(2)"},
        RefCase{R"(DayOfWeek(EncodeDate(2000, 1, 2)))", R"(1)"}, RefCase{R"(Round(2.5))", R"(2)"},
        RefCase{R"(Round(3.5))", R"(4)"}, RefCase{R"(Round(-2.5))", R"(-2)"},
        RefCase{R"(Round(-3.5))", R"(-4)"}, RefCase{R"(Round(-2.6))", R"(-3)"},
        RefCase{R"(Round(0.49999999999999994))", R"(0)"}, RefCase{R"(Trunc(-2.7))", R"(-2)"},
        RefCase{R"(Trunc(2.7))", R"(2)"}, RefCase{R"(Trunc(-0.5))", R"(0)"},
        RefCase{R"(FloatToStr(Frac(-2.75)))", R"(-0.75)"},
        RefCase{R"(FloatToStr(Frac(2.75)))", R"(0.75)"},
        RefCase{R"(FloatToStr(Int(-2.75)))", R"(-2)"},
        RefCase{R"(FloatToStr(Int(2.75)))", R"(2)"}));

}  // namespace
}  // namespace oxa::test
