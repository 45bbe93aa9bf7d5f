// Byte-string helpers shared by the scene: names are compared ignoring
// ASCII case, strings are never converted between code pages.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace oxa {

inline char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

inline std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperAscii(c);
  return r;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

inline bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Rounds to the nearest integer, halves to even (the player's one rounding rule).
inline std::int64_t RoundHalfEven(long double v) {
  return std::llrint(v);
}

}  // namespace oxa
