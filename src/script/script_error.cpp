/*
 * Maps each error name to its code and message text through a table indexed by the enum's value,
 * and fills a text's %s places from the caller's parts. The table's order is checked at compile
 * time, so finding an entry is a single index rather than a search. ErrorCodeOf and ErrorMessageOf
 * both go through EntryOf, which turns any value outside the table into the empty kNone entry.
 */
#include "script/script_error.h"

#include <array>

namespace oxa {

namespace {

// One row: the name it must stand for at its index, the code shown in the log, and the message
// text with its %s places.
struct ErrorEntry {
  ScriptErr err;
  int code;
  const char* text;
};

// In enum order (checked below), so that an entry is found by its index.
constexpr ErrorEntry kErrors[] = {
    {ScriptErr::kNone, 0, ""},
    {ScriptErr::kErrorInExpression, 1, "Error in expression"},
    {ScriptErr::kErrorInIndex, 1, "Error in expression: %s"},
    {ScriptErr::kInvalidFileName, 1, "Invalid filename %s in %s statement"},
    {ScriptErr::kInvalidJumpOperator, 1, "Invalid %s operator"},
    {ScriptErr::kFoundExpected, 1, "Found %s, expected :=, (, [ or ;"},
    {ScriptErr::kInvalidGotoLabel, 1, "Invalid label in GOTO"},
    {ScriptErr::kErrorInGoto, 1, "Error in GOTO statement"},
    {ScriptErr::kErrorInCase, 1, "Error in CASE statement"},
    {ScriptErr::kCaseRangeTypecast, 1, "Invalid typecast in CASE range"},
    {ScriptErr::kInvalidForVariable, 1, "Invalid variable name: %s"},
    {ScriptErr::kEmptyExpression, 1, "Empty string - not expression"},
    {ScriptErr::kUnknownOperator, 1, "Unknown or invalid operator in expression: %s"},
    {ScriptErr::kInvalidNumber, 1, "Invalid number: %s"},
    {ScriptErr::kInvalidFunctionParams, 1, "Invalid function params: %s"},
    {ScriptErr::kOpenParenExpected, 2, "( expected"},
    {ScriptErr::kCloseParenExpected, 2, "')' expected"},
    // The two "not found" texts differ in their blank; both are kept as games log them.
    {ScriptErr::kVariableNotFoundStore, 3, "Variable not found :%s"},
    {ScriptErr::kVariableNotFound, 3, "Variable not found: %s"},
    {ScriptErr::kInvalidProcedureName, 4, "Invalid procedure name"},
    {ScriptErr::kInvalidVariableName, 4, "Invalid variable name: %s"},
    {ScriptErr::kInvalidVariableType, 5, "Invalid variable type: %s"},
    {ScriptErr::kInvalidOperands, 5, "Invalid operand types for \"%s\""},
    {ScriptErr::kInvalidLoopValue, 5, "Invalid loop variable value "},
    {ScriptErr::kInvalidCondition, 5, "Invalid condition type"},
    {ScriptErr::kInvalidIndex, 5, "Invalid index: %s"},
    {ScriptErr::kUnterminatedString, 6, "Unterminated string: %s"},
    {ScriptErr::kInvalidFunctionCall, 7, "Invalid function call"},
    {ScriptErr::kInvalidArgument, 7, "Invalid expression in function params: %s"},
    {ScriptErr::kInvalidParameters, 7, "Invalid parameters, function %s"},
    {ScriptErr::kWrongParameterCount, 7, "Wrong parameters amount, procedure %s"},
    {ScriptErr::kUnknownFunction, 8, "Unknown function: %s"},
    {ScriptErr::kElseWithoutIf, 9, "ELSE without IF"},
    {ScriptErr::kInvalidOperator, 9, "Invalid operator: %s"},
    // The second word is spelt with Cyrillic "\xEE\xF0", as games have always logged it.
    {ScriptErr::kForAssignExpected, 9, "Invalid \xEE\xF0" "erator: %s (':=' expected "},
    {ScriptErr::kEndExpected, 10, "END expected"},
    {ScriptErr::kTooManyEnd, 11, "Too many END"},
    {ScriptErr::kToOrDowntoExpected, 12, "TO or DOWNTO expected"},
    {ScriptErr::kForVariableExpected, 13, "FOR control variable expected"},
    {ScriptErr::kDoExpected, 14, "DO expected"},
    {ScriptErr::kOfExpected, 14, "OF expected"},
    {ScriptErr::kBreakOutsideLoop, 15, "BREAK outside loop"},
    {ScriptErr::kContinueOutsideLoop, 15, "CONTINUE outside loop"},
    {ScriptErr::kUntilExpected, 16, "UNTIL expected"},
    {ScriptErr::kTooManyUntil, 17, "Too many UNTIL"},
    {ScriptErr::kLabelMissing, 18, "Label %s not exist or unreacheble"},
    {ScriptErr::kInvalidStringIndex, 19, "Invalid string index"},
    {ScriptErr::kStringIndexRange, 19, "String index out of range: %s"},
    {ScriptErr::kCharacterExpected, 20, "Character expected: '%s'"},
    {ScriptErr::kCloseBracketExpected, 21, "] expected"},
    {ScriptErr::kDuplicateProcedure, 24, "Duplicate procedure name"},
    {ScriptErr::kVariableExists, 24, "Variable with same name exist : %s"},
    {ScriptErr::kArrayExists, 24, "Array with same name exist : %s"},
    {ScriptErr::kDuplicateVariable, 24, "Duplicate variable name: %s"},
    {ScriptErr::kIncludeTooDeep, 25, "Include nesting too deep %s"},
    {ScriptErr::kCannotOpenFile, 25, "Can't open file %s, error code %s"},
    {ScriptErr::kResultMissing, 26, "Function must return result : %s"},
    {ScriptErr::kNestingTooDeep, 27, "Nesting too deep"},
    {ScriptErr::kStepLimit, 27, "Step limit exceeded"},
    {ScriptErr::kVariablesTooLarge, 27, "Variables too large"},
    {ScriptErr::kTooManyCaseElse, 28, "Too many ELSEin CASE statement"},
    {ScriptErr::kColonExpected, 29, ": expected"},
    {ScriptErr::kRangeExpected, 29, "Range defininition expected"},
};

// True only when the table has exactly kCount rows and row i names the enumerator of value i; a
// row that is missing, added twice or moved fails it.
constexpr bool InEnumOrder() {
  if (std::size(kErrors) != static_cast<size_t>(ScriptErr::kCount)) return false;
  for (size_t i = 0; i < std::size(kErrors); ++i)
    if (static_cast<size_t>(kErrors[i].err) != i) return false;
  return true;
}
// Evaluated at compile time, so a table out of step with the enum stops the build instead of
// giving a wrong message.
static_assert(InEnumOrder(), "the error table must list every error once, in enum order");

const ErrorEntry& EntryOf(ScriptErr err) {
  const size_t i = static_cast<size_t>(err);
  // A value at or past the table's size, such as kCount, falls back to row 0: code 0 and an empty
  // text.
  return kErrors[i < std::size(kErrors) ? i : 0];
}

}  // namespace

int ErrorCodeOf(ScriptErr err) { return EntryOf(err).code; }

std::string ErrorMessageOf(ScriptErr err, std::initializer_list<std::string_view> parts) {
  std::string_view text = EntryOf(err).text;
  const std::string_view* part = parts.begin();
  std::string out;
  // Where the next piece of the text begins, just past the last %s replaced.
  size_t from = 0;
  // Stops at the first %s that has no part left for it, or when no %s remains; any extra parts are
  // dropped.
  while (true) {
    const size_t at = text.find("%s", from);
    if (at == std::string_view::npos || part == parts.end()) break;
    // Appends the text from the last place up to this %s, then the part, and then skips the two
    // characters of %s.
    out.append(text, from, at - from).append(*part++);
    from = at + 2;
  }
  // The rest goes in unchanged, any unfilled %s included: kCannotOpenFile with the single part
  // a.txt gives "Can't open file a.txt, error code %s".
  out.append(text, from);
  return out;
}

}  // namespace oxa
