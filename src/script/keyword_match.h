#pragma once
// Finding the keyword table entry that stands at a position of stripped source text.

#include <cstddef>
#include <string_view>

namespace oxa {

// Longest keyword entry at `pos` (lower code on ties) that stands alone there: an entry made
// only of name characters does not match before a name character (ORDER is a name, not OR;
// ..ID is a name, not the range operator), except that the range operator matches before a
// digit so that 1..5 reads as 1, .., 5. Gives the code and sets `length`; 0 when none matches.
int MatchKeyword(std::string_view text, size_t pos, size_t& length);

}  // namespace oxa
