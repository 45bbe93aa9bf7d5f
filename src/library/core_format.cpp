// Format: printf-like specifiers, each formatting one value.
//
// Fixed choices: "%%" writes one "%"; `n` and `m` group thousands with ","; `m` is `n`
// without a currency sign; `e` writes a three-digit exponent ("1.5E+003"). Widths and
// precisions above kMaxFormatWidth make the call fail instead of building huge strings.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "library/core_args.h"
#include "library/core_functions.h"
#include "library/function_groups.h"
#include "script/function_table.h"
#include "script/text_utils.h"

namespace oxa {

namespace {

// Upper limit for a width or precision; it also sizes the Printf buffer.
constexpr int kMaxFormatWidth = 4096;

// One parsed specifier, where -1 in width or precision means that part was not given.
struct Directive {
  bool left = false;
  int width = -1;
  int precision = -1;
  char type = 0;  // lower case
};

// Parses the specifier after "%" up to and including its letter. False when the text
// between is not "-", digits and "." (such text is copied as it stands).
bool ParseDirective(const std::string& body, Directive& directive) {
  size_t i = 0;
  if (i < body.size() && body[i] == '-') directive.left = true, ++i;
  // Reads a run of digits into out, capping at 2^30 so the sum cannot overflow; a missing number
  // leaves out untouched.
  auto number = [&](int& out) {
    if (i >= body.size() || !std::isdigit(static_cast<unsigned char>(body[i]))) return;
    long long v = 0;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
      v = std::min<long long>(v * 10 + (body[i++] - '0'), 1LL << 30);
    out = static_cast<int>(v);
  };
  number(directive.width);
  if (i < body.size() && body[i] == '.') {
    ++i;
    directive.precision = 0;
    number(directive.precision);
  }
  // Only the letter may remain, so '5.2f' parses to width 5, precision 2 and type 'f', while '5*f'
  // does not parse.
  if (i + 1 != body.size()) return false;
  directive.type = static_cast<char>(std::tolower(static_cast<unsigned char>(body[i])));
  return true;
}

std::string Printf(const char* fmt, int precision, double d) {
  // Leaves room for the largest precision FormatOne lets through, plus sign, point and exponent.
  std::vector<char> buf(kMaxFormatWidth + 400);
  std::snprintf(buf.data(), buf.size(), fmt, precision, d);
  return buf.data();
}

// Fixed notation with `precision` digits after the point. The value is first written to 15
// significant digits (as FloatToStr sees it) and that decimal form is rounded half away from
// zero, so Format('%.1f', 0.15) gives 0.2 and Format('%.0f', 2.5) gives 3, as authors of the
// old games expect, rather than the binary rounding of printf. A result of zero has no sign.
std::string Fixed(double d, int precision) {
  // Writes 15 significant digits: 0.15 gives digits 150000000000000 and exponent -1.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(d));
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  const long long keep = exponent + 1LL + precision;  // digits left of the cut
  std::string kept;
  // For 0.15 at precision 1, keep is 1 and kept is 1; the next digit, 5, rounds it up to 2, which
  // is written 0.2.
  if (keep >= 0) {
    // Pads with zeros so that digits[keep] is a valid index.
    if (digits.size() < static_cast<size_t>(keep) + 1) digits.resize(keep + 1, '0');
    kept = digits.substr(0, keep);
    if (digits[keep] >= '5') {
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[i] == '9') kept[i--] = '0';
      if (i < 0)
        kept.insert(kept.begin(), '1');
      else
        ++kept[i];
    }
  }
  // Pads to precision + 1 digits: 0.0004 at precision 2 leaves kept empty, which becomes 000 and
  // is written 0.00.
  if (kept.size() < static_cast<size_t>(precision) + 1)
    kept.insert(0, precision + 1 - kept.size(), '0');
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string out = d < 0 && !zero ? "-" : "";
  out.append(kept, 0, kept.size() - precision);
  if (precision > 0) {
    out += '.';
    out.append(kept, kept.size() - precision, std::string::npos);
  }
  return out;
}

std::string GroupThousands(const std::string& fixed) {
  // Only the integer part gets commas, counted from its right end: -1234567.50 becomes
  // -1,234,567.50.
  size_t start = fixed[0] == '-' ? 1 : 0;
  size_t point = fixed.find('.');
  size_t int_end = point == std::string::npos ? fixed.size() : point;
  std::string out = fixed.substr(0, start);
  for (size_t i = start; i < int_end; ++i) {
    out += fixed[i];
    size_t left = int_end - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + fixed.substr(int_end);
}

std::string Scientific(double d, int precision) {
  // Precision counts significant digits, so one digit goes before the point; zero or less means
  // 15.
  std::string s = Printf("%.*E", precision < 1 ? 14 : precision - 1, d);
  size_t e = s.find('E');
  // Printf writes at least two exponent digits; they are padded to three, so 1.5 at precision 2
  // gives 1.5E+000.
  std::string exp = s.substr(e + 2);
  while (exp.size() < 3) exp = "0" + exp;
  return s.substr(0, e + 2) + exp;
}

std::string Digits(const Value& v, char type, int precision) {
  int64_t n;
  // Floats and dates are truncated toward zero; a non-finite or out-of-range value becomes 0
  // instead of overflowing the cast.
  if (v.kind == ValueKind::kFloat || v.kind == ValueKind::kDateTime)
    n = std::isfinite(v.f) && std::fabs(v.f) < 9.2e18 ? static_cast<int64_t>(std::trunc(v.f)) : 0;
  else
    ToInt64(v, n);
  std::string digits;
  bool negative = false;
  // For d the sign is kept apart so that zero padding goes after it: %.4d of -5 gives -0005.
  if (type == 'd') {
    negative = n < 0;
    uint64_t u = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    digits = std::to_string(u);
  } else {
    // For u and x, a value within 32 bits is read as unsigned 32-bit, so -1 gives FFFFFFFF; a
    // wider value keeps its 64-bit pattern.
    bool fits32 = n >= INT32_MIN && n <= static_cast<int64_t>(UINT32_MAX);
    uint64_t u = fits32 ? static_cast<uint32_t>(n) : static_cast<uint64_t>(n);
    char buf[32];
    std::snprintf(buf, sizeof buf, type == 'x' ? "%llX" : "%llu",
                  static_cast<unsigned long long>(u));
    digits = buf;
  }
  if (precision > 0 && digits.size() < static_cast<size_t>(precision))
    digits.insert(0, precision - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

bool FormatOne(TPasCalc& calc, const Directive& directive, const Value& v, std::string& out) {
  if (directive.width > kMaxFormatWidth || directive.precision > kMaxFormatWidth) {
    calc.SetFailure("Format width or precision too large");
    return false;
  }
  if (directive.type == 's') {
    out = ToText(v);
    if (directive.precision >= 0 && out.size() > static_cast<size_t>(directive.precision))
      out.resize(directive.precision);
  } else {
    const char* kNumeric = "duxefgnm";
    // An unknown letter, or a String given to a numeric letter, fails with a text naming the
    // letter.
    if (!std::strchr(kNumeric, directive.type) || v.IsString()) {
      calc.SetFailure("Format '%" + std::string(1, directive.type) +
                      "' invalid or incompatible with argument");
      return false;
    }
    double d = 0;
    ToFloat(v, d);
    if (!std::isfinite(d)) d = 0;
    switch (directive.type) {
      case 'd':
      case 'u':
      case 'x':
        out = Digits(v, directive.type, directive.precision);
        break;
      case 'e':
        out = Scientific(d, directive.precision < 0 ? 15 : directive.precision);
        break;
      case 'f':
        out = Fixed(d, directive.precision < 0 ? 2 : directive.precision);
        break;
      case 'g': {
        int p = directive.precision < 0 ? 15 : directive.precision;
        // At the default precision the text is what FloatToText gives; an explicit precision goes
        // through printf %G.
        out = p == 15 ? FloatToText(d) : Printf("%.*G", p, d);
        break;
      }
      default:  // 'n', 'm'
        out = GroupThousands(Fixed(d, directive.precision < 0 ? 2 : directive.precision));
    }
  }
  // Pads with spaces counted in bytes; a longer result is never cut.
  if (directive.width > 0 && out.size() < static_cast<size_t>(directive.width)) {
    std::string pad(directive.width - out.size(), ' ');
    out = directive.left ? out + pad : pad + out;
  }
  return true;
}

// Argument 0 is the pattern; the others are used left to right, one for each parsed specifier.
bool FnFormat(TPasCalc& calc, TVarList& p, TVar& r) {
  if (ArgCount(p) < 2) return false;
  const std::string f = ArgText(p, 0);
  std::string out;
  int next = 1;
  size_t i = 0;
  while (i < f.size()) {
    if (f[i] != '%') {
      out += f[i++];
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    size_t end = i + 1;
    while (end < f.size() && !std::isalpha(static_cast<unsigned char>(f[end]))) ++end;
    if (end >= f.size()) break;  // an unfinished specifier is copied below
    Directive directive;
    std::string body = f.substr(i + 1, end - i);
    // Text that does not parse is copied whole and uses up no argument.
    if (!ParseDirective(body, directive)) {
      out += f.substr(i, end - i + 1);
    } else if (next < ArgCount(p)) {
      std::string piece;
      if (!FormatOne(calc, directive, Arg(p, next++), piece)) return false;
      out += piece;
      if (!WithinStringBound(calc, out.size())) return false;
    }
    i = end + 1;
  }
  // Copies the tail left by an unfinished specifier, starting at its '%'.
  if (i < f.size()) out += f.substr(i);
  if (!WithinStringBound(calc, out.size())) return false;
  r.value = Value::String(out);
  return true;
}

// This single entry is shared by registration and by the Formatting group below.
const FunctionEntry kFormatFunctions[] = {
    {"Format", FnFormat, "F, Values...",
     "F with each `%` specifier (`d u x e f g n m s`, with optional `-`, width and `.precision`) "
     "replaced by the next value: `Format('%d of %d', 3, 7)`."},
};

}  // namespace

void RegisterCoreFormatFunctions(TPasCalc& calc) {
  RegisterTable(calc, kFormatFunctions);
}

FunctionGroup FormatFunctionGroup() {
  return {"Formatting", kFormatFunctions};
}

}  // namespace oxa
