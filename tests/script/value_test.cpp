// Conversions, comparison and arithmetic of script values.
#include "script/value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "script/value_ops.h"

namespace oxa {
namespace {

TEST(ValueConversion, ToIntegerFollowsKindRules) {
  struct Case {
    Value v;
    bool ok;
    int32_t expected;
  };
  // Floats round half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A numeric string such
  // as "2.5" follows the same rounding. TRUE counts as -1. A value outside the 32-bit signed range
  // fails, as do the empty string and non-numeric text, while an empty value gives 0.
  const Case cases[] = {
      {Value::Empty(), true, 0},
      {Value::Boolean(true), true, -1},
      {Value::Boolean(false), true, 0},
      {Value::Word(65535), true, 65535},
      {Value::Int64(2147483647LL), true, 2147483647},
      {Value::Int64(2147483648LL), false, 0},
      {Value::ElementRef(0x7FFFFFFFu), true, 0x7FFFFFFF},
      {Value::ElementRef(0x80000000u), false, 0},
      {Value::Float(2.5), true, 2},
      {Value::Float(3.5), true, 4},
      {Value::Float(-2.5), true, -2},
      {Value::Float(3e9), false, 0},
      {Value::DateTime(1.75), true, 2},
      {Value::String(" 42 "), true, 42},
      {Value::String("2.5"), true, 2},
      {Value::String("abc"), false, 0},
      {Value::String(""), false, 0},
  };
  for (const Case& c : cases) {
    int32_t out = 0;
    EXPECT_EQ(ToInteger(c.v, out), c.ok) << ToText(c.v);
    // The converted number is checked only for cases expected to succeed.
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << ToText(c.v);
    }
  }
}

TEST(ValueConversion, ToTextAndToBoolean) {
  EXPECT_EQ(ToText(Value::Empty()), "");
  EXPECT_EQ(ToText(Value::Boolean(true)), "True");
  EXPECT_EQ(ToText(Value::Integer(-12)), "-12");
  EXPECT_EQ(ToText(Value::ElementRef(4000000000u)), "4000000000");
  EXPECT_EQ(ToText(Value::Float(1.5)), "1.5");
  EXPECT_EQ(ToText(Value::Float(1.0 / 3)), "0.333333333333333");
  // Floats print with up to 15 significant digits. The exponent uses a capital E with no plus sign
  // or leading zeros.
  EXPECT_EQ(ToText(Value::Float(1e20)), "1E20");
  EXPECT_EQ(ToText(Value::Float(1.5e-6)), "1.5E-6");
  // A date-time prints its whole part as a date and its fraction as a time of day. A value with no
  // fraction prints only the date, and one under 1 prints only the time.
  EXPECT_EQ(ToText(Value::DateTime(2.5)), "01.01.1900 12:00:00");
  EXPECT_EQ(ToText(Value::DateTime(0.25)), "06:00:00");
  EXPECT_EQ(ToText(Value::DateTime(2)), "01.01.1900");

  struct Case {
    Value v;
    bool ok, expected;
  };
  // Strings convert case-insensitively from true and false, or as numbers where nonzero means
  // true. Any other text, such as "yes", fails.
  const Case cases[] = {
      {Value::String("TrUe"), true, true},  {Value::String("false"), true, false},
      {Value::String("0"), true, false},    {Value::String("2.5"), true, true},
      {Value::String("yes"), false, false}, {Value::Integer(-3), true, true},
      {Value::Empty(), true, false},        {Value::Float(0), true, false},
  };
  for (const Case& c : cases) {
    bool out = false;
    EXPECT_EQ(ToBoolean(c.v, out), c.ok) << ToText(c.v);
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << ToText(c.v);
    }
  }
}

TEST(ValueCompare, KindPairsCompareByTheirRules) {
  struct Case {
    Value a, b;
    bool ok;
    int expected;
  };
  // Empty compares equal to 0, to the empty string and to FALSE. TRUE counts as -1 against an
  // integer, yet two booleans put FALSE before TRUE. Strings compare as unsigned bytes and
  // case-sensitively. A numeric string compares numerically against a number, while non-numeric
  // text fails. A date-time equals the string of its own date text.
  const Case cases[] = {
      {Value::Empty(), Value::Integer(0), true, 0},
      {Value::Empty(), Value::String(""), true, 0},
      {Value::Empty(), Value::Empty(), true, 0},
      {Value::Boolean(true), Value::Integer(0), true, -1},     // TRUE < 0
      {Value::Boolean(true), Value::Boolean(false), true, 1},  // TRUE > FALSE
      {Value::Boolean(false), Value::Empty(), true, 0},
      {Value::String("ab"), Value::String("abc"), true, -1},
      {Value::String("B"), Value::String("a"), true, -1},    // case-sensitive bytes
      {Value::String("\xE0"), Value::String("a"), true, 1},  // bytes compare unsigned
      {Value::String("10"), Value::Integer(9), true, 1},     // numerically
      {Value::String("x"), Value::Integer(9), false, 0},
      {Value::String("true"), Value::Boolean(true), true, 0},
      {Value::Integer(2), Value::Float(2.5), true, -1},
      {Value::Int64(1LL << 40), Value::Integer(1), true, 1},
      {Value::ElementRef(4000000000u), Value::Integer(1), true, 1},
      {Value::DateTime(2), Value::String("01.01.1900"), true, 0},
  };
  for (const Case& c : cases) {
    // 99 is outside the -1..1 results, so a success that left out unwritten would fail the check.
    int out = 99;
    EXPECT_EQ(CompareValues(c.a, c.b, out), c.ok) << ToText(c.a) << " vs " << ToText(c.b);
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << ToText(c.a) << " vs " << ToText(c.b);
    }
  }
}

TEST(ValueArithmetic, ResultKindsAndValues) {
  struct Case {
    BinaryOp op;
    Value a, b;
    bool ok;
    ValueKind kind;
    const char* text;
  };
  using K = ValueKind;
  // Adding a numeric string to a number gives a Float, while two strings concatenate. TRUE adds as
  // -1, so 2 + TRUE is 1. Mixing in Word, Byte or ElementRef widens to Int64, and so does
  // overflowing a 32-bit integer. Division always yields a Float and fails on zero. A date-time
  // plus a float stays a date-time, but the difference of two date-times is a Float. AND, OR and
  // XOR with an integer act bitwise, and Shr shifts in zeros, so -1 shifted right by 28 gives 15.
  const Case cases[] = {
      {BinaryOp::kAdd, Value::Integer(1), Value::String("2"), true, K::kFloat, "3"},
      {BinaryOp::kAdd, Value::String("1"), Value::String("2"), true, K::kString, "12"},
      {BinaryOp::kAdd, Value::String("a"), Value::Empty(), true, K::kString, "a"},
      {BinaryOp::kSub, Value::String("A"), Value::Integer(1), false, K::kEmpty, ""},
      {BinaryOp::kSub, Value::String("5"), Value::String("2"), true, K::kFloat, "3"},
      {BinaryOp::kMul, Value::String("5"), Value::String("2"), true, K::kFloat, "10"},
      {BinaryOp::kAdd, Value::Integer(2), Value::Boolean(true), true, K::kInteger, "1"},
      {BinaryOp::kAdd, Value::Integer(2), Value::Empty(), true, K::kInteger, "2"},
      {BinaryOp::kAdd, Value::Integer(2), Value::Word(3), true, K::kInt64, "5"},
      {BinaryOp::kAdd, Value::Byte(2), Value::ElementRef(3), true, K::kInt64, "5"},
      {BinaryOp::kAdd, Value::Integer(2147483647), Value::Integer(1), true, K::kInt64,
       "2147483648"},
      {BinaryOp::kMul, Value::Integer(3), Value::Float(0.5), true, K::kFloat, "1.5"},
      {BinaryOp::kDiv, Value::Integer(7), Value::Integer(2), true, K::kFloat, "3.5"},
      {BinaryOp::kDiv, Value::Integer(1), Value::Integer(0), false, K::kEmpty, ""},
      {BinaryOp::kAdd, Value::DateTime(2), Value::Float(0.5), true, K::kDateTime,
       "01.01.1900 12:00:00"},
      {BinaryOp::kSub, Value::DateTime(3), Value::DateTime(2), true, K::kFloat, "1"},
      {BinaryOp::kMul, Value::DateTime(3), Value::Integer(2), true, K::kFloat, "6"},
      {BinaryOp::kAnd, Value::Boolean(true), Value::Integer(6), true, K::kInteger, "6"},
      {BinaryOp::kAnd, Value::Boolean(true), Value::String("false"), true, K::kBoolean, "False"},
      {BinaryOp::kOr, Value::Boolean(false), Value::Empty(), true, K::kBoolean, "False"},
      {BinaryOp::kXor, Value::Integer(6), Value::Integer(3), true, K::kInteger, "5"},
      {BinaryOp::kShl, Value::Integer(1), Value::Integer(4), true, K::kInteger, "16"},
      {BinaryOp::kShr, Value::Integer(-1), Value::Integer(28), true, K::kInteger, "15"},
      {BinaryOp::kPow, Value::Integer(2), Value::Integer(10), true, K::kFloat, "1024"},
      {BinaryOp::kAdd, Value::Empty(), Value::Empty(), true, K::kEmpty, ""},
  };
  for (const Case& c : cases) {
    Value out;
    std::string what = ToText(c.a) + " op " + ToText(c.b);
    // ASSERT stops the test at the first wrong success flag. Failed cases skip the kind and text
    // checks.
    ASSERT_EQ(ApplyBinary(c.op, c.a, c.b, out), c.ok) << what;
    if (!c.ok) continue;
    EXPECT_EQ(out.kind, c.kind) << what;
    EXPECT_EQ(ToText(out), c.text) << what;
  }
}

TEST(ValueArithmetic, PowerGoesThroughSinglePrecision) {
  Value out;
  ASSERT_TRUE(ApplyBinary(BinaryOp::kPow, Value::Float(1.1), Value::Integer(2), out));
  // The expected value carries single-precision rounding rather than being the double 1.21. An
  // exponent of 0.5 still has to give exactly std::sqrt(2.0).
  EXPECT_DOUBLE_EQ(out.f, 1.2100000524520874);
  ASSERT_TRUE(ApplyBinary(BinaryOp::kPow, Value::Integer(2), Value::Float(0.5), out));
  EXPECT_EQ(out.f, std::sqrt(2.0));
}

// The in-place float path against the general rules: same kind, same bits, and it declines
// exactly where the general rules fail (overflow to infinity, division by zero).
TEST(ValueArithmetic, FloatFastPathMatchesGeneralRules) {
  // Signed zeros, values near overflow, a denormal and the 32-bit integer extremes test the edges.
  // The non-float kinds are there to check that the fast path declines them.
  const Value operands[] = {
      Value::Float(0.0),      Value::Float(-0.0),   Value::Float(1.5),
      Value::Float(-2.25),    Value::Float(1e308),  Value::Float(-1e308),
      Value::Float(4.9e-324), Value::Float(0.1),    Value::Integer(0),
      Value::Integer(3),      Value::Integer(-7),   Value::Integer(INT32_MIN),
      Value::Integer(INT32_MAX), Value::Int64(5),   Value::String("2.5"),
      Value::Boolean(true),   Value::Empty(),       Value::DateTime(1.5)};
  const BinaryOp ops[] = {BinaryOp::kAdd, BinaryOp::kSub, BinaryOp::kMul, BinaryOp::kDiv,
                          BinaryOp::kPow, BinaryOp::kAnd};
  int taken = 0;
  for (const Value& a : operands)
    for (const Value& b : operands) {
      int fast_cmp = 0, general_cmp = 0;
      // CompareFloats may decline; whenever it answers, the general comparison must succeed and
      // agree with it.
      if (CompareFloats(a, b, fast_cmp)) {
        ASSERT_TRUE(CompareValues(a, b, general_cmp));
        EXPECT_EQ(fast_cmp, general_cmp) << ToText(a) << " vs " << ToText(b);
      }
      for (BinaryOp op : ops) {
        Value general;
        const bool general_ok = ApplyBinary(op, a, b, general);
        // The fast path works in place, so it gets a copy of a and the original operand stays
        // intact for the other ops.
        Value fast = a;
        // A decline counts as a failure only if both operands are Float or Integer, at least one
        // is Float, the op is neither kPow nor kAnd, and the general rules produce a Float. For
        // example, 1e308 + 1e308 overflows, the general rules fail, and declining is correct.
        if (!CombineFloatsInPlace(op, fast, b)) {
          // Declined: either not the float case, or a result the general rules refuse.
          if (general_ok && general.kind == ValueKind::kFloat && op != BinaryOp::kPow &&
              (a.kind == ValueKind::kFloat || b.kind == ValueKind::kFloat) &&
              (a.kind == ValueKind::kFloat || a.kind == ValueKind::kInteger) &&
              (b.kind == ValueKind::kFloat || b.kind == ValueKind::kInteger) &&
              op != BinaryOp::kAnd)
            ADD_FAILURE() << "declined a case the general rules accept";
          continue;
        }
        ++taken;
        ASSERT_TRUE(general_ok) << ToText(a) << " op " << ToText(b);
        EXPECT_EQ(fast.kind, general.kind);
        // The sign bit is compared on its own because -0.0 == 0.0 is true; -0.0 + -0.0 must keep
        // the minus sign.
        EXPECT_EQ(std::signbit(fast.f), std::signbit(general.f));
        EXPECT_EQ(fast.f, general.f) << ToText(a) << " op " << ToText(b);
      }
    }
  // Requiring over 100 accepted cases stops a fast path that declines everything from passing.
  EXPECT_GT(taken, 100);
}

TEST(ValueArithmetic, NotAndNegate) {
  Value out;
  ASSERT_TRUE(NotValue(Value::Boolean(false), out));
  // NOT FALSE gives a Byte 1, while NOT of a nonzero integer such as 5 gives 0.
  EXPECT_EQ(out.kind, ValueKind::kByte);
  EXPECT_EQ(out.i, 1);
  ASSERT_TRUE(NotValue(Value::Integer(5), out));
  EXPECT_EQ(out.i, 0);
  ASSERT_TRUE(NotValue(Value::Boolean(true), out));
  EXPECT_EQ(out.i, 0);
  EXPECT_FALSE(NotValue(Value::String("x"), out));
  // Negating INT32_MIN does not fit 32 bits, so the result widens to Int64 2147483648.
  ASSERT_TRUE(NegateValue(Value::Integer(INT32_MIN), out));
  EXPECT_EQ(out.kind, ValueKind::kInt64);
  EXPECT_EQ(out.i, 2147483648LL);
  EXPECT_FALSE(NegateValue(Value::String("x"), out));
}

}  // namespace
}  // namespace oxa
