#pragma once
// Comparison and arithmetic on script values.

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

// The bulk of float arithmetic without the general conversions: `a` and `b` each Integer or
// Float, at least one Float. Under + - * / combines in place into what ApplyBinary gives;
// false, leaving `a` unchanged, for any other operands or operator, and for results the
// general rules refuse (not finite), which the general path then reports.
bool CombineFloatsInPlace(BinaryOp op, Value& a, const Value& b);
// The same case for comparisons: the -1, 0 or 1 of CompareValues.
bool CompareFloats(const Value& a, const Value& b, int& result);

// Prefix minus and NOT.
bool NegateValue(const Value& v, Value& out);
bool NotValue(const Value& v, Value& out);

}  // namespace oxa
