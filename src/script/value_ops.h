#pragma once
// Comparison and arithmetic on script values.

#include <cmath>

#include "script/value.h"

namespace oxa {

enum class BinaryOp { kAdd, kSub, kMul, kDiv, kPow, kShl, kShr, kAnd, kOr, kXor };

// -1, 0 or 1; false on a conversion failure.
bool CompareValues(const Value& a, const Value& b, int& result);

// Combines a and b into out; false on a conversion failure. Results that would not be a
// finite number (overflow, division by zero) also fail rather than carry infinities.
// Integer results that overflow 32 bits widen to Int64, and beyond 64 bits to Float.
// Two Booleans (or a Boolean and Empty) under + - * count as -1/0 and give an Integer.
bool ApplyBinary(BinaryOp op, const Value& a, const Value& b, Value& out);

// Integer or Float, at least one Float; the double each stands for.
inline bool FloatPair(const Value& a, const Value& b, double& x, double& y) {
  const bool a_float = a.kind == ValueKind::kFloat, b_float = b.kind == ValueKind::kFloat;
  if (!(a_float || b_float)) return false;
  if (!(a_float || a.kind == ValueKind::kInteger) || !(b_float || b.kind == ValueKind::kInteger))
    return false;
  x = a_float ? a.f : static_cast<double>(a.i);
  y = b_float ? b.f : static_cast<double>(b.i);
  return true;
}

// The bulk of float arithmetic without the general conversions: `a` and `b` each Integer or
// Float, at least one Float. Under + - * / combines in place into what ApplyBinary gives;
// false, leaving `a` unchanged, for any other operands or operator, and for results the
// general rules refuse (not finite), which the general path then reports. Inline: the
// evaluator's loops run through it.
inline bool CombineFloatsInPlace(BinaryOp op, Value& a, const Value& b) {
  double x, y, d;
  if (!FloatPair(a, b, x, y)) return false;
  switch (op) {
    case BinaryOp::kAdd:
      d = x + y;
      break;
    case BinaryOp::kSub:
      d = x - y;
      break;
    case BinaryOp::kMul:
      d = x * y;
      break;
    case BinaryOp::kDiv:
      if (y == 0) return false;
      d = x / y;
      break;
    default:
      return false;
  }
  if (!std::isfinite(d)) return false;
  a.SetReal(ValueKind::kFloat, d);
  return true;
}

// The same case for comparisons: the -1, 0 or 1 of CompareValues.
inline bool CompareFloats(const Value& a, const Value& b, int& result) {
  double x, y;
  if (!FloatPair(a, b, x, y)) return false;
  result = x < y ? -1 : (x > y ? 1 : 0);
  return true;
}

// Prefix minus and NOT.
bool NegateValue(const Value& v, Value& out);
bool NotValue(const Value& v, Value& out);

}  // namespace oxa
