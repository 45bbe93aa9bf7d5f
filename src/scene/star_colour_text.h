// Reading a star's colour from script text, by the rules of the script
// function StrToInt: blanks around, an optional sign, decimal digits or "$"
// and hexadecimal digits, a 32-bit result.
#pragma once

#include <cstdint>
#include <string_view>

namespace oxa {

// False (out unchanged) when the text is not such a number.
bool ReadStarColour(std::string_view text, std::uint32_t& out);

}  // namespace oxa
