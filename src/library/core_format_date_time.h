#pragma once
// FormatDateTime codes with fixed English names and the separators "." and ":".

#include <string>

namespace oxa {

// False when the day count lies outside years 1 to 9999.
bool FormatDateTime(const std::string& format, double dt, std::string& out);

}  // namespace oxa
