/*
 * Turns constant tokens into Values: ReadConstantValue handles quoted strings itself and hands
 * everything else to ReadNumberConstant, which rewrites the separators into one plain decimal form
 * for ParseDecimal.
 */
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
  // For example, "1,234.5" has one dot as its last separator, so its commas are dropped, giving
  // "1234.5". "1.234,5" ends in its only comma, so its dots are dropped and the comma becomes the
  // point. Anything else goes to ParseDecimal unchanged.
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

bool ReadConstantValue(std::string_view t, Value& out) {
  if (!t.empty() && (t[0] == '\'' || t[0] == '"')) {
    if (t.size() == 1 || (t.back() != '\'' && t.back() != '"')) return false;
    out = Value::String(t[0] == '"' ? std::string(t) : std::string(t.substr(1, t.size() - 2)));
    return true;
  }
  double d;
  if (!ReadNumberConstant(t, d)) return false;
  bool has_point = t.find('.') != std::string_view::npos || t.find(',') != std::string_view::npos;
  if (has_point || d >= 2147483647.0 || d < -2147483648.0)
    out = Value::Float(d);
  else
    out = Value::Integer(static_cast<int32_t>(d));
  return true;
}

}  // namespace oxa
