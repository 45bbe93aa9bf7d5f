#pragma once
// Operators on the usual number pairs without the general conversions, inline because every
// loop round of a script runs through them; anything they do not answer goes to the general
// rules (value_ops.h), which give the same results for these pairs.

#include <cstdint>

#include "script/tokens.h"
#include "script/value_ops.h"

namespace oxa {

inline bool IsComparison(unsigned char c) {
  return c == kTokEq || c == kTokNe || c == kTokGt || c == kTokLt || c == kTokGe || c == kTokLe;
}

inline BinaryOp ArithmeticOp(unsigned char op) {
  return op == kTokPlus    ? BinaryOp::kAdd
         : op == kTokMinus ? BinaryOp::kSub
         : op == kTokMul   ? BinaryOp::kMul
         : op == kTokDiv   ? BinaryOp::kDiv
         : op == kTokPow   ? BinaryOp::kPow
         : op == kTokShl   ? BinaryOp::kShl
         : op == kTokShr   ? BinaryOp::kShr
         : op == kTokAnd   ? BinaryOp::kAnd
         : op == kTokOr    ? BinaryOp::kOr
                           : BinaryOp::kXor;
}

inline bool ComparisonHolds(unsigned char op, int c) {
  return op == kTokEq   ? c == 0
         : op == kTokNe ? c != 0
         : op == kTokGt ? c > 0
         : op == kTokLt ? c < 0
         : op == kTokGe ? c >= 0
                        : c <= 0;
}

// Two Integers under + - * and the comparisons (an int32 sum, difference or product always
// fits 64 bits, and only leaves Integer when it leaves 32 bits), and Integer or Float pairs
// with a Float under + - * / and the comparisons, combined into `left`. False, `left`
// unchanged, for anything else.
inline bool CombineNumbers(unsigned char op, Value& left, const Value& right) {
  if (left.kind == ValueKind::kInteger && right.kind == ValueKind::kInteger) {
    const int64_t x = left.i, y = right.i;
    int64_t r;
    switch (op) {
      case kTokPlus:
        r = x + y;
        break;
      case kTokMinus:
        r = x - y;
        break;
      case kTokMul:
        r = x * y;
        break;
      default:
        if (!IsComparison(op)) return false;
        left.SetOrdinal(ValueKind::kBoolean, ComparisonHolds(op, x < y ? -1 : x > y ? 1 : 0));
        return true;
    }
    left.SetOrdinal(r >= INT32_MIN && r <= INT32_MAX ? ValueKind::kInteger : ValueKind::kInt64, r);
    return true;
  }
  if (IsComparison(op)) {
    int c;
    if (!CompareFloats(left, right, c)) return false;
    left.SetOrdinal(ValueKind::kBoolean, ComparisonHolds(op, c));
    return true;
  }
  return CombineFloatsInPlace(ArithmeticOp(op), left, right);
}

}  // namespace oxa
