#pragma once
// Reading numeric constants of script text.

#include <string_view>

namespace oxa {

// Accepts only "+", ",", "-", "." and digits (blanks around). A single "." makes "," a
// thousands separator; a single "," is the decimal point when it is the last separator.
bool ReadNumberConstant(std::string_view text, double& out);

}  // namespace oxa
