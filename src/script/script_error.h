#pragma once
// The interpreter's errors: one name per message, each with its code and text in one table
// (script_error.cpp). Codes and texts are what games and their authors see in the error log,
// so they stay as they are, spelling included.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace oxa {

enum class ScriptErr : uint8_t {
  kNone,
  // Code 1.
  kErrorInExpression,
  kErrorInIndex,  // "Error in expression: " and the index as written
  kInvalidFileName,
  kInvalidJumpOperator,
  kFoundExpected,
  kInvalidGotoLabel,
  kErrorInGoto,
  kErrorInCase,
  kCaseRangeTypecast,
  kInvalidForVariable,
  kEmptyExpression,
  kUnknownOperator,
  kInvalidNumber,
  kInvalidFunctionParams,
  // Code 2.
  kOpenParenExpected,
  kCloseParenExpected,
  // Code 3.
  kVariableNotFoundStore,
  kVariableNotFound,
  // Code 4.
  kInvalidProcedureName,
  kInvalidVariableName,
  // Code 5.
  kInvalidVariableType,
  kInvalidOperands,
  kInvalidLoopValue,
  kInvalidCondition,
  kInvalidIndex,
  // Code 6.
  kUnterminatedString,
  // Code 7.
  kInvalidFunctionCall,
  kInvalidArgument,
  kInvalidParameters,
  kWrongParameterCount,
  // Code 8.
  kUnknownFunction,
  // Code 9.
  kElseWithoutIf,
  kInvalidOperator,
  kForAssignExpected,
  // Codes 10 to 21.
  kEndExpected,
  kTooManyEnd,
  kToOrDowntoExpected,
  kForVariableExpected,
  kDoExpected,
  kOfExpected,
  kBreakOutsideLoop,
  kContinueOutsideLoop,
  kUntilExpected,
  kTooManyUntil,
  kLabelMissing,
  kInvalidStringIndex,
  kStringIndexRange,
  kCharacterExpected,
  kCloseBracketExpected,
  // Code 24.
  kDuplicateProcedure,
  kVariableExists,
  kArrayExists,
  kDuplicateVariable,
  // Code 25.
  kIncludeTooDeep,
  kCannotOpenFile,
  // Code 26.
  kResultMissing,
  // Code 27: the interpreter's own limits.
  kNestingTooDeep,
  kStepLimit,
  kVariablesTooLarge,
  // Codes 28, 29.
  kTooManyCaseElse,
  kColonExpected,
  kRangeExpected,
  kCount
};

// The code an error is reported with.
int ErrorCodeOf(ScriptErr err);
// The message: the table's text with each "%s" replaced by the next of `parts`, in order.
std::string ErrorMessageOf(ScriptErr err, std::initializer_list<std::string_view> parts = {});

// An error decided before it is raised (by the reader, or by a check that leaves raising to
// its caller): its name and the finished message.
struct ScriptFault {
  ScriptErr err = ScriptErr::kNone;
  std::string message;

  ScriptFault() = default;
  ScriptFault(ScriptErr e, std::initializer_list<std::string_view> parts = {})
      : err(e), message(ErrorMessageOf(e, parts)) {}
  int code() const { return ErrorCodeOf(err); }
  bool failed() const { return err != ScriptErr::kNone; }
};

}  // namespace oxa
