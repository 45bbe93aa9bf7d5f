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

// The operators' rules for the usual number pairs, each case a few instructions: they run
// for every operator of every loop round, so they are forced inline where the chains and the
// specialised statements combine (GCC kept one out-of-line copy per file at -O2, a call and
// a switch of compares per operator).
#if defined(__GNUC__)
#define OXA_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define OXA_ALWAYS_INLINE inline
#endif

// An int32 sum, difference or product always fits 64 bits, and only leaves Integer when it
// leaves 32 bits.
template <class Cell>
OXA_ALWAYS_INLINE void SetIntegerResult(Cell& left, int64_t r) {
  left.SetOrdinal(r >= INT32_MIN && r <= INT32_MAX ? ValueKind::kInteger : ValueKind::kInt64, r);
}

// Integer or Float pairs with at least one Float under + - * / and the comparisons. False,
// `left` unchanged, for anything else.
template <class Cell, class Right>
OXA_ALWAYS_INLINE bool CombineFloatNumbers(unsigned char op, Cell& left, const Right& right) {
  switch (op) {
    case kTokPlus:
      return CombineFloatsInPlace(BinaryOp::kAdd, left, right);
    case kTokMinus:
      return CombineFloatsInPlace(BinaryOp::kSub, left, right);
    case kTokMul:
      return CombineFloatsInPlace(BinaryOp::kMul, left, right);
    case kTokDiv:
      return CombineFloatsInPlace(BinaryOp::kDiv, left, right);
    default: {
      if (!IsComparison(op)) return false;
      int c;
      if (!CompareFloats(left, right, c)) return false;
      left.SetOrdinal(ValueKind::kBoolean, ComparisonHolds(op, c));
      return true;
    }
  }
}

// Two Integers under + - * and the comparisons, and the Float pairs above, combined into
// `left`. False, `left` unchanged, for anything else (the general rules then decide).
// `left` and `right` are Values or NumberCells (value_ops.h).
template <class Cell, class Right>
OXA_ALWAYS_INLINE bool CombineNumbers(unsigned char op, Cell& left, const Right& right) {
  if (left.kind != ValueKind::kInteger || right.kind != ValueKind::kInteger)
    return CombineFloatNumbers(op, left, right);
  const int64_t x = left.i, y = right.i;
  switch (op) {
    case kTokPlus:
      SetIntegerResult(left, x + y);
      return true;
    case kTokMinus:
      SetIntegerResult(left, x - y);
      return true;
    case kTokMul:
      SetIntegerResult(left, x * y);
      return true;
    case kTokEq:
      left.SetOrdinal(ValueKind::kBoolean, x == y);
      return true;
    case kTokNe:
      left.SetOrdinal(ValueKind::kBoolean, x != y);
      return true;
    case kTokGt:
      left.SetOrdinal(ValueKind::kBoolean, x > y);
      return true;
    case kTokLt:
      left.SetOrdinal(ValueKind::kBoolean, x < y);
      return true;
    case kTokGe:
      left.SetOrdinal(ValueKind::kBoolean, x >= y);
      return true;
    case kTokLe:
      left.SetOrdinal(ValueKind::kBoolean, x <= y);
      return true;
    default:
      return false;
  }
}

}  // namespace oxa
