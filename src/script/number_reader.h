#pragma once
// Reading numeric constants of script text.

#include <string_view>

#include "script/value.h"

namespace oxa {

// Accepts only "+", ",", "-", "." and digits (blanks around). A single "." makes "," a
// thousands separator; a single "," is the decimal point when it is the last separator.
bool ReadNumberConstant(std::string_view text, double& out);

// The value of a constant token: a quoted string ('...' without its quotes, "..." with
// them) or a number (Integer when it has no separator and fits, else Float). False for an
// unterminated string or an invalid number.
bool ReadConstantValue(std::string_view token, Value& out);

}  // namespace oxa
