/*
 * Implements the argument conversions and range checks that the core functions share; each failing
 * path stores its text through SetFailure before answering false.
 */
#include "library/core_args.h"

#include <cmath>

namespace oxa {

std::string ArgText(const TVarList& p, int i) {
  return ToText(Arg(p, i));
}

const std::string& ArgTextRef(const TVarList& p, int i, std::string& holder) {
  const Value& v = Arg(p, i);
  // A String comes back by reference into the argument list, so the answer stays valid only while
  // `p` is unchanged.
  if (v.IsString()) return v.Text();
  holder = ToText(v);
  return holder;
}

bool ArgNumber(TPasCalc& calc, const TVarList& p, int i, double& out) {
  if (ToFloat(Arg(p, i), out)) return true;
  calc.SetFailure(ConversionFailureText(Arg(p, i), "Double"));
  return false;
}

bool ArgWhole(TPasCalc& calc, const TVarList& p, int i, int64_t& out) {
  // The usual argument, an Integer (or Byte, Word): its number as the Float way below would
  // give it, without the round trip.
  const Value& v = Arg(p, i);
  if (v.kind == ValueKind::kInteger || v.kind == ValueKind::kByte || v.kind == ValueKind::kWord) {
    out = v.i;
    return true;
  }
  double d;
  if (!ArgNumber(calc, p, i, d)) return false;
  d = std::trunc(d);
  // The negated test also rejects NaN. The upper bound is exclusive because 2^63 itself does not
  // fit an int64_t, so 9.3e18 fails here instead of overflowing the cast.
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
    calc.SetFailure("Invalid floating point operation");
    return false;
  }
  out = static_cast<int64_t>(d);
  return true;
}

bool ArgInteger(TPasCalc& calc, const TVarList& p, int i, int32_t& out) {
  if (ToInteger(Arg(p, i), out)) return true;
  calc.SetFailure(ConversionFailureText(Arg(p, i), "Integer"));
  return false;
}

bool IntegerResult(TPasCalc& calc, double whole, TVar& result) {
  // NaN fails too, since every comparison with it is false.
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) {
    calc.SetFailure("Integer overflow");
    return false;
  }
  result.value = Value::Integer(static_cast<int32_t>(whole));
  return true;
}

bool WithinStringBound(TPasCalc& calc, size_t length) {
  if (length <= MaxStringLength()) return true;
  calc.SetFailure("String too long");
  return false;
}

}  // namespace oxa
