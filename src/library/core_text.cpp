// Text functions: conversions between numbers and text, substrings, case and blanks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "library/core_args.h"
#include "library/core_functions.h"
#include "library/function_groups.h"
#include "script/function_table.h"
#include "script/text_utils.h"

namespace oxa {

namespace {

// Length of the longest prefix of `s` that reads as a decimal number (after leading
// blanks); 0 when none does.
size_t NumberPrefix(const std::string& s) {
  // Only spaces are skipped here, not tabs or other blanks.
  size_t p = 0;
  while (p < s.size() && s[p] == ' ') ++p;
  // A sign with no digits after it still ends with 0 below: "  -x" gives 0.
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
  size_t digits = 0;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p, ++digits;
  // The point counts only when a digit stands on one side of it: "5." and ".5" take the point, a
  // lone "." does not.
  if (p < s.size() && s[p] == '.') {
    size_t q = p + 1, frac = 0;
    while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) ++q, ++frac;
    if (digits + frac > 0) p = q, digits += frac;
  }
  if (digits == 0) return 0;
  // The exponent is taken only with at least one digit: "1e" has prefix length 1, and "1e+5" has
  // length 4.
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    size_t q = p + 1;
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
    size_t exp = 0;
    while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) ++q, ++exp;
    if (exp) p = q;
  }
  return p;
}

// Val(S, V, Code). V is 0 when S is not wholly a number.
bool FnVal(TPasCalc&, TVarList& p, TVar&) {
  // V and Code must be variables; otherwise the call is rejected before anything is written.
  if (ArgCount(p) != 3 || !IsVarArg(p, 1) || !IsVarArg(p, 2)) return false;
  std::string s = ArgText(p, 0);
  size_t n = NumberPrefix(s);
  double v = 0;
  // The whole text must be the number, so trailing blanks fail while leading ones are allowed: "12
  // " is not whole.
  bool whole = n > 0 && n == s.size() && ParseDecimal(s, v) && std::isfinite(v);
  p.SetValue(1, Value::Float(whole ? v : 0));
  // Code is the 1-based position just past the prefix: "12x" gives 3 and "abc" gives 1. The value
  // is capped at INT32_MAX.
  p.SetValue(2, Value::Integer(whole ? 0 : static_cast<int32_t>(std::min<size_t>(n + 1, INT32_MAX))));
  return true;
}

bool FnChar(TPasCalc& c, TVarList& p, TVar& r) {
  int32_t n;
  if (ArgCount(p) != 1 || !ArgInteger(c, p, 0, n)) return false;
  // Only the low byte is kept: 321 gives code 65, and -1 gives code 255.
  r.value = Value::String(std::string(1, static_cast<char>(n & 0xFF)));
  return true;
}

bool FnIntToStr(TPasCalc& c, TVarList& p, TVar& r) {
  int32_t n;
  if (ArgCount(p) != 1 || !ArgInteger(c, p, 0, n)) return false;
  r.value = Value::String(std::to_string(n));
  return true;
}

// Reads, after TrimBlanks, an optional sign, an optional '$' for hexadecimal, and at least one
// digit. "+", "$" and "" all fail.
bool ParseStrToInt(const std::string& text, int32_t& out) {
  std::string t = TrimBlanks(text);
  bool negative = false;
  size_t p = 0;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
  int base = 10;
  if (p < t.size() && t[p] == '$') base = 16, ++p;
  if (p >= t.size()) return false;
  int64_t v = 0;
  for (; p < t.size(); ++p) {
    int d;
    char ch = t[p];
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (base == 16 && ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else if (base == 16 && ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else
      return false;
    v = v * base + d;
    // Checking after each digit keeps v far below the int64 limit. The decimal cap 2147483648 lets
    // "-2147483648" through, and "2147483648" alone is then refused at the range check below.
    if (v > (base == 16 ? 0xFFFFFFFFLL : 2147483648LL)) return false;
  }
  // Hexadecimal texts name a 32-bit pattern, so $FFFFFFFF is -1.
  if (base == 16) v = static_cast<int32_t>(static_cast<uint32_t>(v));
  // "-$1" gives -(-1) = 1, since the hexadecimal pattern has already been read as -1.
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool FnStrToInt(TPasCalc& c, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  std::string s = ArgText(p, 0);
  int32_t n;
  if (!ParseStrToInt(s, n)) {
    // The failure text quotes the argument as given, before trimming.
    c.SetFailure("'" + s + "' is not a valid integer value");
    return false;
  }
  r.value = Value::Integer(n);
  return true;
}

bool FnFloatToStr(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  if (ArgCount(p) != 1 || !ArgNumber(c, p, 0, d)) return false;
  // Fixed notation of the largest double has 309 integer digits; with the sign, the point, 15
  // decimals and the terminator that is 326 bytes, within the 400 reserved.
  std::vector<char> buf(400);
  std::snprintf(buf.data(), buf.size(), "%.15f", d);
  std::string s(buf.data());
  // Trailing zeros go, then a bare point: 2.500000000000000 gives "2.5", and 3.000000000000000
  // gives "3".
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -1e-20 prints as "-0.000000000000000" and would otherwise end as "-0".
  if (s == "-0") s = "0";
  r.value = Value::String(s);
  return true;
}

bool FnStrToFloat(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  double d;
  // Text that cannot be read returns false without a failure text.
  if (!ParseDecimal(TrimBlanks(ArgText(p, 0)), d) || !std::isfinite(d)) return false;
  r.value = Value::Float(d);
  return true;
}

// Clamps a 1-based position to 1 .. size + 1.
size_t ClampPos(int64_t pos, size_t size) {
  if (pos < 1) return 1;
  // pos is at least 1 here, so converting it to unsigned keeps its value.
  if (static_cast<uint64_t>(pos) > size + 1) return size + 1;
  return static_cast<size_t>(pos);
}

bool FnCopy(TPasCalc& c, TVarList& p, TVar& r) {
  int64_t from, count;
  // Copy('Hello', 2, 3) gives "ell", Copy('Hello', 4, 10) gives "lo", and From 0 is read as 1.
  if (ArgCount(p) != 3 || !ArgWhole(c, p, 1, from) || !ArgWhole(c, p, 2, count)) return false;
  std::string holder;
  const std::string& s = ArgTextRef(p, 0, holder);
  size_t start = ClampPos(from, s.size());
  std::string part;
  // A start of size + 1 means past the end and gives empty; substr itself stops Count at the end.
  if (count > 0 && start <= s.size()) part = s.substr(start - 1, static_cast<size_t>(count));
  r.value = Value::String(std::move(part));
  return true;
}

// The arguments are Sub first, then S.
bool FnPoss(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 2) return false;
  std::string sub_holder, holder;
  const std::string& sub = ArgTextRef(p, 0, sub_holder);
  const std::string& s = ArgTextRef(p, 1, holder);
  // An empty Sub gives 0, although find would report it at position 0.
  size_t at = sub.empty() ? std::string::npos : s.find(sub);
  r.value = Value::Integer(at == std::string::npos ? 0 : static_cast<int32_t>(at + 1));
  return true;
}

bool FnLength(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  std::string holder;
  // Counts bytes, not characters, and the size is narrowed to int32.
  r.value = Value::Integer(static_cast<int32_t>(ArgTextRef(p, 0, holder).size()));
  return true;
}

bool FnInsert(TPasCalc& c, TVarList& p, TVar& r) {
  int64_t index;
  // Only S, argument 1, must be a variable.
  if (ArgCount(p) != 3 || !IsVarArg(p, 1) || !ArgWhole(c, p, 2, index)) return false;
  std::string s = ArgText(p, 1);
  std::string source = ArgText(p, 0);
  // The combined length is checked before the text is built.
  if (!WithinStringBound(c, s.size() + source.size())) return false;
  // Index 0 or below inserts at the front, and any index past the end appends.
  s.insert(ClampPos(index, s.size()) - 1, source);
  p.SetValue(1, Value::String(s));
  r.value = Value::String(s);
  return true;
}

// Out-of-range Index or a Count of 0 or less leaves S as it was, but S is still written back.
bool FnDelete(TPasCalc& c, TVarList& p, TVar& r) {
  int64_t index, count;
  if (ArgCount(p) != 3 || !IsVarArg(p, 0) || !ArgWhole(c, p, 1, index) || !ArgWhole(c, p, 2, count))
    return false;
  std::string s = ArgText(p, 0);
  if (index >= 1 && static_cast<uint64_t>(index) <= s.size() && count > 0)
    s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(count));
  p.SetValue(0, Value::String(s));
  r.value = Value::String(s);
  return true;
}

// kLeft and kRight choose which ends are trimmed; the three table entries use three of the four
// combinations.
template <bool kLeft, bool kRight>
bool FnTrim(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  r.value = Value::String(TrimControl(ArgText(p, 0), kLeft, kRight));
  return true;
}

bool FnUpperCase(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  r.value = Value::String(UpperLocale(ArgText(p, 0)));
  return true;
}

bool FnLowerCase(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  r.value = Value::String(LowerLocale(ArgText(p, 0)));
  return true;
}

// The Text group's entries, shared by RegisterCoreTextFunctions and TextFunctionGroup.
const FunctionEntry kTextFunctions[] = {
    {"Val", FnVal, "S, VAR V, VAR Code",
     "Reads S as a number into V; Code becomes 0 when all of S is a number, else the position of "
     "the first character that is not."},
    {"Char", FnChar, "N", "The one-character string of code N (modulo 256)."},
    {"IntToStr", FnIntToStr, "N", "N rounded to an integer, as decimal digits."},
    {"StrToInt", FnStrToInt, "S",
     "S read as a whole number (decimal, or `$` and hexadecimal digits); other text is an error."},
    {"FloatToStr", FnFloatToStr, "X",
     "X written with up to 15 digits after the point, without trailing zeros."},
    {"StrToFloat", FnStrToFloat, "S",
     "S (blanks trimmed) read as a decimal number with `.` as point and an optional exponent."},
    {"Copy", FnCopy, "S, From, Count",
     "At most Count characters of S from the 1-based position From; empty beyond the end."},
    {"Poss", FnPoss, "Sub, S",
     "The 1-based position of the first Sub in S; 0 when there is none or Sub is empty."},
    {"Length", FnLength, "S", "The number of characters (bytes) of S."},
    {"Insert", FnInsert, "Source, VAR S, Index",
     "Inserts Source into S before position Index; gives the new S."},
    {"Delete", FnDelete, "VAR S, Index, Count",
     "Removes Count characters of S from position Index; gives the new S."},
    {"Trim", FnTrim<true, true>, "S",
     "S without control characters and blanks (codes 0 to 32) at both ends."},
    {"TrimLeft", FnTrim<true, false>, "S", "S without codes 0 to 32 at the start."},
    {"TrimRight", FnTrim<false, true>, "S", "S without codes 0 to 32 at the end."},
    {"UpperCase", FnUpperCase, "S", "S in upper case (Latin and Cyrillic letters)."},
    {"LowerCase", FnLowerCase, "S", "S in lower case (Latin and Cyrillic letters)."},
};

}  // namespace

void RegisterCoreTextFunctions(TPasCalc& calc) {
  RegisterTable(calc, kTextFunctions);
}

FunctionGroup TextFunctionGroup() {
  return {"Text", kTextFunctions};
}

}  // namespace oxa
