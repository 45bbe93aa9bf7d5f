#include "script/string_index.h"

#include <cstdlib>

namespace oxa {

bool StringIndexPosition(const std::string& index, size_t length, size_t& out, int& code,
                         std::string& message) {
  if (index.find(',') != std::string::npos) {
    code = 19;
    message = "Invalid string index";
    return false;
  }
  long long n = std::strtoll(index.c_str(), nullptr, 10);
  if (n < 1 || static_cast<unsigned long long>(n) > length) {
    code = 19;
    message = "String index out of range: " + index;
    return false;
  }
  out = static_cast<size_t>(n);
  return true;
}

}  // namespace oxa
