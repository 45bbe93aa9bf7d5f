/*
 * Turns the text of a string index into a checked 1-based position.
 */
#include "script/string_index.h"

#include <cstdlib>

namespace oxa {

bool StringIndexPosition(const std::string& index, size_t length, size_t& out, ScriptFault& fault) {
  if (index.find(',') != std::string::npos) {
    fault = ScriptFault(ScriptErr::kInvalidStringIndex);
    return false;
  }
  // strtoll reads leading digits only; text without them gives 0, reported as out of range.
  long long n = std::strtoll(index.c_str(), nullptr, 10);
  if (n < 1 || static_cast<unsigned long long>(n) > length) {
    fault = ScriptFault(ScriptErr::kStringIndexRange, {index});
    return false;
  }
  out = static_cast<size_t>(n);
  return true;
}

}  // namespace oxa
