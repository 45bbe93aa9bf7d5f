/*
 * Implements comparison, binary operators and prefix operators on script values. CompareValues
 * picks its mode from the operand kinds: DateTime converts both sides to day counts, strings
 * compare as text against strings or Empty, Booleans and Empty compare as flags, and everything
 * else compares as integers or doubles. ApplyBinary routes each operator to a helper that chooses
 * concatenation, DateTime, float or integer arithmetic. Integer results widen from Integer to
 * Int64 to Float, and any non-finite result fails. NegateValue and NotValue first try the header's
 * inline NumberCell rules, then fall back to per-kind rules.
 */
#include "script/value_ops.h"

#include <cmath>
#include <cstdint>

namespace oxa {

namespace {

int Sign3(double a, double b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}
int Sign3(int64_t a, int64_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Any of these operands makes an integer result Int64, even when it fits in 32 bits.
bool IsWideKind(ValueKind k) {
  return k == ValueKind::kWord || k == ValueKind::kInt64 || k == ValueKind::kElementRef;
}

// ToInt64 cannot fail for these kinds, which is why CompareNumbers ignores its answers.
bool IsOrdinalLike(const Value& v) {
  return v.IsIntegerKind() || v.IsEmpty() || v.IsBoolean();
}

// Infinity and NaN fail the operation instead of being stored.
bool FloatResult(double d, Value& out) {
  if (!std::isfinite(d)) return false;
  out = Value::Float(d);
  return true;
}

bool CompareStrings(const std::string& a, const std::string& b, int& result) {
  // A byte-wise comparison, so case matters: "a" sorts after "B".
  int c = a.compare(b);
  result = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return true;
}

bool CompareNumbers(const Value& a, const Value& b, int& result) {
  if (IsOrdinalLike(a) && IsOrdinalLike(b)) {
    int64_t x, y;
    ToInt64(a, x);
    ToInt64(b, y);
    result = Sign3(x, y);
    return true;
  }
  double x, y;
  if (!ToFloat(a, x) || !ToFloat(b, y)) return false;
  result = Sign3(x, y);
  return true;
}

bool CompareAsBooleans(const Value& a, const Value& b, int& result) {
  bool x, y;
  if (!ToBoolean(a, x) || !ToBoolean(b, y)) return false;
  // False ranks below true here, although true counts as -1 in arithmetic.
  result = Sign3(static_cast<int64_t>(x), static_cast<int64_t>(y));
  return true;
}

bool IntegerArithmetic(BinaryOp op, const Value& a, const Value& b, Value& out) {
  int64_t x, y, r;
  if (!ToInt64(a, x) || !ToInt64(b, y)) return false;
  bool overflow = false;
  switch (op) {
    case BinaryOp::kAdd:
      overflow = __builtin_add_overflow(x, y, &r);
      break;
    case BinaryOp::kSub:
      overflow = __builtin_sub_overflow(x, y, &r);
      break;
    default:
      overflow = __builtin_mul_overflow(x, y, &r);
      break;
  }
  // For example, INT64_MAX + 1 overflows and is recomputed in doubles, giving a Float of about
  // 9.22e18.
  if (overflow) {
    double fx = static_cast<double>(x), fy = static_cast<double>(y);
    double d = op == BinaryOp::kAdd ? fx + fy : op == BinaryOp::kSub ? fx - fy : fx * fy;
    return FloatResult(d, out);
  }
  bool wide = IsWideKind(a.kind) || IsWideKind(b.kind);
  // 2000000000 + 2000000000 as Integers gives Int64 4000000000; Byte 1 + Word 1 gives Int64 2
  // because Word is wide.
  if (!wide && r >= INT32_MIN && r <= INT32_MAX)
    out = Value::Integer(static_cast<int32_t>(r));
  else
    out = Value::Int64(r);
  return true;
}

bool AdditiveArithmetic(BinaryOp op, const Value& a, const Value& b, Value& out) {
  // Empty counts as text under +, so Empty + "x" gives "x"; ApplyBinary has already handled the
  // case where both sides are Empty.
  bool a_text = a.IsString() || a.IsEmpty();
  bool b_text = b.IsString() || b.IsEmpty();
  if (op == BinaryOp::kAdd && a_text && b_text) {
    const std::string &x = a.Text(), &y = b.Text();
    // Checked before allocating, so an over-long result fails without being built.
    if (x.size() + y.size() > MaxStringLength()) return false;
    // An empty side gives the other side's text, shared.
    if (y.empty() && a.IsString()) {
      // Copying the Value shares its SharedText by count instead of copying bytes.
      out = a;
    } else if (x.empty() && b.IsString()) {
      out = b;
    } else {
      std::string joined;
      joined.reserve(x.size() + y.size());
      joined.append(x).append(y);
      out = Value::String(std::move(joined));
    }
    return true;
  }
  // A string on the other side may parse as a date. Date 45000.5 - Date 45000 gives Float 0.5,
  // Date 45000 + 1 gives Date 45001, and multiplication always gives Float.
  if (a.kind == ValueKind::kDateTime || b.kind == ValueKind::kDateTime) {
    double x, y;
    if (!ToDateTime(a, x) || !ToDateTime(b, y)) return false;
    if (op == BinaryOp::kMul) return FloatResult(x * y, out);
    double d = op == BinaryOp::kAdd ? x + y : x - y;
    if (!std::isfinite(d)) return false;
    bool both = a.kind == ValueKind::kDateTime && b.kind == ValueKind::kDateTime;
    out = (op == BinaryOp::kSub && both) ? Value::Float(d) : Value::DateTime(d);
    return true;
  }
  // A string forces float arithmetic: "2" * 3 gives Float 6, not Integer.
  if (a.kind == ValueKind::kFloat || b.kind == ValueKind::kFloat || a.IsString() || b.IsString()) {
    double x, y;
    if (!ToFloat(a, x) || !ToFloat(b, y)) return false;
    double d = op == BinaryOp::kAdd ? x + y : op == BinaryOp::kSub ? x - y : x * y;
    return FloatResult(d, out);
  }
  // What remains are integer kinds, Booleans and Empty; True + True gives Integer -2.
  return IntegerArithmetic(op, a, b, out);
}

bool IsLogicalPair(const Value& a, const Value& b) {
  auto partner = [](const Value& v) { return v.IsBoolean() || v.IsString() || v.IsEmpty(); };
  // The logical form applies only when a Boolean meets a Boolean, String or Empty. True and 6 is
  // bitwise instead: -1 & 6 gives Integer 6.
  return (a.IsBoolean() && partner(b)) || (b.IsBoolean() && partner(a));
}

bool BitwiseOrLogical(BinaryOp op, const Value& a, const Value& b, Value& out) {
  if (IsLogicalPair(a, b)) {
    bool x, y;
    if (!ToBoolean(a, x) || !ToBoolean(b, y)) return false;
    bool r = op == BinaryOp::kAnd ? (x && y) : op == BinaryOp::kOr ? (x || y) : (x != y);
    out = Value::Boolean(r);
    return true;
  }
  int32_t x, y;
  // Operands outside 32 bits fail, e.g. an Int64 of 5000000000.
  if (!ToInteger(a, x) || !ToInteger(b, y)) return false;
  int32_t r = op == BinaryOp::kAnd ? (x & y) : op == BinaryOp::kOr ? (x | y) : (x ^ y);
  out = Value::Integer(r);
  return true;
}

bool Shift(BinaryOp op, const Value& a, const Value& b, Value& out) {
  int32_t x, y;
  if (!ToInteger(a, x) || !ToInteger(b, y)) return false;
  // Shifts work on the 32-bit pattern with the count taken modulo 32, as the processor does.
  uint32_t u = static_cast<uint32_t>(x);
  // 1 shl 33 gives 2; shr is logical, so -8 shr 1 gives 2147483644.
  unsigned n = static_cast<unsigned>(y) & 31u;
  uint32_t r = op == BinaryOp::kShl ? (u << n) : (u >> n);
  out = Value::Integer(static_cast<int32_t>(r));
  return true;
}

}  // namespace

bool CompareValues(const Value& a, const Value& b, int& result) {
  // The DateTime test comes first, so a date string is compared by day count, not as text.
  if (a.kind == ValueKind::kDateTime || b.kind == ValueKind::kDateTime) {
    double x, y;
    if (!ToDateTime(a, x) || !ToDateTime(b, y)) return false;
    result = Sign3(x, y);
    return true;
  }
  if (a.IsEmpty() && b.IsEmpty()) {
    result = 0;
    return true;
  }
  if (a.IsString() || b.IsString()) {
    const Value& other = a.IsString() ? b : a;
    // Against a String or Empty the texts compare, with Empty as ""; against a Boolean the string
    // is read as a flag; otherwise as a number, failing if it does not parse.
    if (other.IsString() || other.IsEmpty()) return CompareStrings(a.Text(), b.Text(), result);
    if (other.IsBoolean()) return CompareAsBooleans(a, b, result);
    double x, y;
    if (!ToFloat(a, x) || !ToFloat(b, y)) return false;
    result = Sign3(x, y);
    return true;
  }
  bool a_flag = a.IsBoolean() || a.IsEmpty();
  bool b_flag = b.IsBoolean() || b.IsEmpty();
  // True against Empty compares as flags, with Empty as false.
  if (a_flag && b_flag) return CompareAsBooleans(a, b, result);
  return CompareNumbers(a, b, result);
}

bool ApplyBinary(BinaryOp op, const Value& a, const Value& b, Value& out) {
  // Two Empty operands give Empty under every operator, including division.
  if (a.IsEmpty() && b.IsEmpty()) {
    out = Value::Empty();
    return true;
  }
  switch (op) {
    case BinaryOp::kAdd:
    case BinaryOp::kSub:
    case BinaryOp::kMul:
      return AdditiveArithmetic(op, a, b, out);
    case BinaryOp::kDiv: {
      double x, y;
      // Division always yields a Float, so 6 / 3 gives Float 2; a zero divisor fails.
      if (!ToFloat(a, x) || !ToFloat(b, y) || y == 0) return false;
      return FloatResult(x / y, out);
    }
    case BinaryOp::kPow: {
      double x, y;
      if (!ToFloat(a, x) || !ToFloat(b, y)) return false;
      // Both operands pass through single precision first, as the original arithmetic did.
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // NaN or overflowing powers, such as (-8) ^ 0.5, fail through FloatResult.
      return FloatResult(std::pow(static_cast<double>(fx), static_cast<double>(fy)), out);
    }
    case BinaryOp::kShl:
    case BinaryOp::kShr:
      return Shift(op, a, b, out);
    case BinaryOp::kAnd:
    case BinaryOp::kOr:
    case BinaryOp::kXor:
      return BitwiseOrLogical(op, a, b, out);
  }
  // Reached only for an operator value outside the enumerators.
  return false;
}

bool NegateValue(const Value& v, Value& out) {
  // Integer and Float are handled by the inline rule; every other kind is handled below.
  NumberCell cell = NumberCell::Of(v);
  if (NegateNumber(cell)) {
    cell.Put(out);
    return true;
  }
  switch (v.kind) {
    case ValueKind::kEmpty:
      out = v;
      return true;
    case ValueKind::kFloat:
      out = Value::Float(-v.f);
      return true;
    case ValueKind::kDateTime:
      out = Value::DateTime(-v.f);
      return true;
    // Negating a string always yields a Float: -"3" gives Float -3.
    case ValueKind::kString: {
      double d;
      if (!ToFloat(v, d)) return false;
      out = Value::Float(-d);
      return true;
    }
    default: {
      int64_t x;
      ToInt64(v, x);
      // INT64_MIN has no positive int64, so it becomes a Float.
      if (x == INT64_MIN) return FloatResult(-static_cast<double>(x), out);
      // Byte 5 becomes Integer -5 and True becomes Integer 1, while Word, Int64 and ElementRef
      // stay Int64.
      bool wide = IsWideKind(v.kind);
      if (!wide && -x >= INT32_MIN && -x <= INT32_MAX)
        out = Value::Integer(static_cast<int32_t>(-x));
      else
        out = Value::Int64(-x);
      return true;
    }
  }
}

bool NotValue(const Value& v, Value& out) {
  NumberCell cell = NumberCell::Of(v);
  if (NotNumber(cell)) {
    cell.Put(out);
    return true;
  }
  int c;
  // Other kinds are tested for equality with zero: Empty gives Byte 1, True gives 0, and a string
  // that does not parse as a number fails.
  if (!CompareValues(v, Value::Byte(0), c)) return false;
  out = Value::Byte(c == 0 ? 1 : 0);
  return true;
}

}  // namespace oxa
