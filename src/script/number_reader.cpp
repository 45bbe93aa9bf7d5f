#include "script/number_reader.h"

#include <string>

#include "script/text_utils.h"

namespace oxa {

bool ReadNumberConstant(std::string_view text, double& out) {
  std::string t = TrimBlanks(text);
  int dots = 0, commas = 0;
  char last_sep = 0;
  for (char c : t) {
    if (c == '.')
      ++dots, last_sep = c;
    else if (c == ',')
      ++commas, last_sep = c;
    else if (c != '+' && c != '-' && !(c >= '0' && c <= '9'))
      return false;
  }
  std::string n;
  if (last_sep == '.' && dots == 1) {
    for (char c : t)
      if (c != ',') n += c;
  } else if (last_sep == ',' && commas == 1) {
    for (char c : t)
      if (c != '.') n += c == ',' ? '.' : c;
  } else {
    n = t;
  }
  return ParseDecimal(n, out);
}

}  // namespace oxa
