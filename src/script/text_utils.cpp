/*
 * Byte-level text helpers that never consult the host locale: trimming, a fixed case mapping and
 * strict number conversions both ways. Case mapping treats each byte alone, by range arithmetic
 * for the contiguous blocks and by the pair table for the rest.
 */
#include "script/text_utils.h"

#include <charconv>
#include <cstdio>

namespace oxa {

bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string TrimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string TrimControl(std::string_view s, bool left, bool right) {
  size_t b = 0, e = s.size();
  if (left)
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  if (right)
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

namespace {

// Upper/lower pairs of code page 1251 outside the two contiguous alphabets.
struct CasePair {
  unsigned char upper, lower;
};
constexpr CasePair kCyrillicPairs[] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};

unsigned char ToUpperByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Bytes 0xE0..0xFF map onto 0xC0..0xDF, the same 32 apart as a-z and A-Z.
  if (c >= 0xE0) return c - 32;
  // Anything else is looked up among the pairs; an unmatched byte passes unchanged.
  for (const CasePair& p : kCyrillicPairs)
    if (p.lower == c) return p.upper;
  return c;
}

unsigned char ToLowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // The inverse: 0xC0..0xDF map up to 0xE0..0xFF.
  if (c >= 0xC0 && c <= 0xDF) return c + 32;
  for (const CasePair& p : kCyrillicPairs)
    if (p.upper == c) return p.lower;
  return c;
}

}  // namespace

std::string UpperLocale(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(ToUpperByte(static_cast<unsigned char>(c)));
  return r;
}

std::string LowerLocale(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(ToLowerByte(static_cast<unsigned char>(c)));
  return r;
}

bool ParseDecimal(std::string_view text, double& out) {
  std::string t = TrimBlanks(text);
  size_t p = 0;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
  size_t digits = 0;
  while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p, ++digits;
  if (p < t.size() && t[p] == '.') {
    ++p;
    while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p, ++digits;
  }
  // At least one digit on either side of "." is needed: ".5" and "5." pass, "." and "+" fail.
  if (digits == 0) return false;
  if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
    ++p;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
    size_t exp_digits = 0;
    while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  // Any byte left over, such as in "1,5" or "12abc", rejects the whole text.
  if (p != t.size()) return false;
  const char* begin = t.data();
  // std::from_chars accepts a leading "-" but not "+", so that sign is skipped here.
  if (*begin == '+') ++begin;
  double v = 0;
  auto res = std::from_chars(begin, t.data() + t.size(), v);
  // A value beyond double range, such as "1E999", fails here and `out` stays unchanged.
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return false;
  out = v;
  return true;
}

std::string FloatToText(double d) {
  char buf[64];
  // %G drops trailing zeros and uses an exponent when it is below -4 or at least the precision:
  // 1e15 prints "1E+15", while 1e14 prints in full.
  std::snprintf(buf, sizeof buf, "%.15G", d);
  std::string s(buf);
  size_t e = s.find('E');
  if (e == std::string::npos) return s;
  // "1E+020" style exponents become "1E20", "1E-05" becomes "1E-5".
  std::string mant = s.substr(0, e);
  std::string exp = s.substr(e + 1);
  std::string sign;
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    if (exp[0] == '-') sign = "-";
    exp.erase(0, 1);
  }
  size_t nz = exp.find_first_not_of('0');
  // An exponent of all zeros would leave nothing, so one "0" is kept.
  exp = nz == std::string::npos ? "0" : exp.substr(nz);
  return mant + "E" + sign + exp;
}

std::string IntToText(long long v) {
  return std::to_string(v);
}

}  // namespace oxa
