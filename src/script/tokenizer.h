#pragma once
// Turning source text into the token form.

#include <string>
#include <string_view>

namespace oxa {

// Drops "//" and "{ }" comments and folds a-z outside string literals.
std::string StripCommentsAndFold(std::string_view source);
// Cuts already stripped text into tokens.
std::string TokenizeStripped(std::string_view text);
// Both steps.
std::string Tokenize(std::string_view source);

}  // namespace oxa
