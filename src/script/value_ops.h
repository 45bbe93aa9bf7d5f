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

// A number without text: what a Value holds for Integer, Int64, Boolean or Float, on its
// own. The flat form of plain expressions (TPasCalc::FlatNumber) computes on these; the rules
// below take either this or a Value, so both speeds run the same rule.
// Left uninitialised by default: the flat form keeps a few on its stack per evaluation.
struct NumberCell {
  ValueKind kind;
  union {
    int64_t i;
    double f;
  };
  void SetOrdinal(ValueKind k, int64_t n) {
    kind = k;
    i = n;
  }
  void SetReal(ValueKind k, double d) {
    kind = k;
    f = d;
  }
  // The number part of `v` (its text, if any, is not carried).
  static NumberCell Of(const Value& v) {
    NumberCell c;
    c.kind = v.kind;
    c.i = v.i;
    return c;
  }
  // Into `out`, which then holds no text; the union carries a Float's bits as well.
  void Put(Value& out) const { out.SetOrdinal(kind, i); }
};

// Integer or Float, at least one Float; the double each stands for.
template <class A, class B>
inline bool FloatPair(const A& a, const B& b, double& x, double& y) {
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
template <class A, class B>
inline bool CombineFloatsInPlace(BinaryOp op, A& a, const B& b) {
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
template <class A, class B>
inline bool CompareFloats(const A& a, const B& b, int& result) {
  double x, y;
  if (!FloatPair(a, b, x, y)) return false;
  result = x < y ? -1 : (x > y ? 1 : 0);
  return true;
}

// Prefix minus and NOT of an Integer or Float in place, as NegateValue and NotValue give them
// (an Integer leaves 32 bits only for -INT32_MIN, into Int64; NOT gives the Byte 1 for zero,
// else 0); false, `v` unchanged, for every other kind.
template <class Cell>
inline bool NegateNumber(Cell& v) {
  if (v.kind == ValueKind::kFloat) {
    v.SetReal(ValueKind::kFloat, -v.f);
    return true;
  }
  if (v.kind != ValueKind::kInteger) return false;
  const int64_t r = -v.i;
  v.SetOrdinal(r <= INT32_MAX ? ValueKind::kInteger : ValueKind::kInt64, r);
  return true;
}
template <class Cell>
inline bool NotNumber(Cell& v) {
  if (v.kind == ValueKind::kFloat)
    v.SetOrdinal(ValueKind::kByte, v.f == 0.0);
  else if (v.kind == ValueKind::kInteger)
    v.SetOrdinal(ValueKind::kByte, v.i == 0);
  else
    return false;
  return true;
}

// Prefix minus and NOT.
bool NegateValue(const Value& v, Value& out);
bool NotValue(const Value& v, Value& out);

}  // namespace oxa
