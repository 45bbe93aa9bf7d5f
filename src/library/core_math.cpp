// Number functions: rounding, elementary functions, Mod, Random, Min/Max, Inc/Dec.
#include <cmath>

#include "library/core_args.h"
#include "library/core_functions.h"
#include "library/function_groups.h"
#include "script/function_table.h"
#include "script/value_ops.h"

namespace oxa {

namespace {

// A NaN or infinite result becomes a script failure instead of a value, so Exp(1000) or Sqr(1e200)
// fails here.
bool FloatOut(TPasCalc& c, double d, TVar& r) {
  if (!std::isfinite(d)) {
    c.SetFailure("Invalid floating point operation");
    return false;
  }
  r.value = Value::Float(d);
  return true;
}

// A wrong argument count returns false without setting a failure text.
bool OneNumber(TPasCalc& c, TVarList& p, double& d) {
  return ArgCount(p) == 1 && ArgNumber(c, p, 0, d);
}

bool FnAbs(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  return OneNumber(c, p, d) && FloatOut(c, std::fabs(d), r);
}

// The result is a 64-bit Int64 value taken from ArgWhole, not a float.
bool FnInt(TPasCalc& c, TVarList& p, TVar& r) {
  int64_t n;
  if (ArgCount(p) != 1 || !ArgWhole(c, p, 0, n)) return false;
  r.value = Value::Int64(n);
  return true;
}

// Keeps the sign of X: Frac(-2.75) is -0.75.
bool FnFrac(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  return OneNumber(c, p, d) && FloatOut(c, d - std::trunc(d), r);
}

bool FnRound(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  return OneNumber(c, p, d) && IntegerResult(c, std::nearbyint(d), r);
}

bool FnCeil(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  return OneNumber(c, p, d) && IntegerResult(c, std::ceil(d), r);
}

bool FnFloor(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  return OneNumber(c, p, d) && IntegerResult(c, std::floor(d), r);
}

bool FnTrunc(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  return OneNumber(c, p, d) && IntegerResult(c, std::trunc(d), r);
}

// Checks the argument against InDomain before calling F, so ArcSin(2) or Ln(0) fail with the same
// message instead of producing NaN. FloatOut still catches overflowing results.
template <double (*F)(double), bool (*InDomain)(double)>
bool FnElementary(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  if (!OneNumber(c, p, d)) return false;
  if (!InDomain(d)) {
    c.SetFailure("Invalid floating point operation");
    return false;
  }
  return FloatOut(c, F(d), r);
}

// Domain predicates for FnElementary; AnyReal accepts every value, and infinities and NaN are left
// to FloatOut.
bool AnyReal(double) {
  return true;
}
bool UnitRange(double d) {
  return d >= -1 && d <= 1;
}
bool Positive(double d) {
  return d > 0;
}
bool NonNegative(double d) {
  return d >= 0;
}
// One-overload wrappers, so each can be passed as a template argument of type double (*)(double).
double Sin(double d) {
  return std::sin(d);
}
double Cos(double d) {
  return std::cos(d);
}
double Tan(double d) {
  return std::tan(d);
}
double ArcSin(double d) {
  return std::asin(d);
}
double ArcCos(double d) {
  return std::acos(d);
}
double ArcTan(double d) {
  return std::atan(d);
}
double Exp(double d) {
  return std::exp(d);
}
double Ln(double d) {
  return std::log(d);
}
double Sqrt(double d) {
  return std::sqrt(d);
}

bool FnSign(TPasCalc& c, TVarList& p, TVar& r) {
  int32_t n;
  if (ArgCount(p) != 1 || !ArgInteger(c, p, 0, n)) return false;
  // The sign is taken after ArgInteger has turned the argument into an int32.
  r.value = Value::Integer(n > 0 ? 1 : (n < 0 ? -1 : 0));
  return true;
}

bool FnIntPower(TPasCalc& c, TVarList& p, TVar& r) {
  double b;
  int64_t e;
  if (ArgCount(p) != 2 || !ArgNumber(c, p, 0, b) || !ArgWhole(c, p, 1, e)) return false;
  // The exponent passes through ArgWhole and is then used as a double: IntPower(2, -1) is 0.5, and
  // IntPower(0, -1) is infinite and fails.
  return FloatOut(c, std::pow(b, static_cast<double>(e)), r);
}

bool FnSqr(TPasCalc& c, TVarList& p, TVar& r) {
  double d;
  return OneNumber(c, p, d) && FloatOut(c, d * d, r);
}

bool FnMod(TPasCalc& c, TVarList& p, TVar& r) {
  int32_t a, b;
  if (ArgCount(p) != 2 || !ArgInteger(c, p, 0, a) || !ArgInteger(c, p, 1, b)) return false;
  // A zero divisor is reported as a failure before % is reached.
  if (b == 0) {
    c.SetFailure("Division by zero");
    return false;
  }
  // a % -1 is 0 for every a, and INT32_MIN % -1 would overflow, so -1 is answered directly.
  // Otherwise % keeps the sign of a: Mod(-7, 3) is -1.
  r.value = Value::Integer(b == -1 ? 0 : a % b);
  return true;
}

bool FnRandom(TPasCalc& c, TVarList& p, TVar& r) {
  int32_t n;
  if (ArgCount(p) != 1 || !ArgInteger(c, p, 0, n)) return false;
  r.value =
      Value::Integer(n == 0 ? 0 : static_cast<int32_t>(c.State().random.Below(static_cast<uint32_t>(n))));
  return true;
}

template <bool kMax>
bool FnMinMax(TPasCalc& c, TVarList& p, TVar& r) {
  // Max(3, 7, 7) returns the first 7, since only a strictly better value replaces best.
  if (ArgCount(p) < 1) return false;
  Value best = Arg(p, 0);
  // The loop starts at 0, so the first value is also compared with itself, which checks that its
  // kind is comparable.
  for (int i = 0; i < ArgCount(p); ++i) {
    const Value& v = Arg(p, i);
    int cmp;
    // Mixed kinds return false without a failure text, so Min(2, 7.5) fails here.
    if (v.kind != best.kind) return false;
    if (!CompareValues(v, best, cmp)) {
      c.SetFailure(ConversionFailureText(v, KindName(best.kind)));
      return false;
    }
    if (kMax ? cmp > 0 : cmp < 0) best = v;
  }
  r.value = best;
  return true;
}

// Implements Inc and Dec: the new value is written back into argument 0, and the call's result is
// left untouched. With one argument the step is Integer 1.
template <BinaryOp kOp>
bool FnStep(TPasCalc& c, TVarList& p, TVar&) {
  if (ArgCount(p) != 1 && ArgCount(p) != 2) return false;
  Value step = ArgCount(p) == 2 ? Arg(p, 1) : Value::Integer(1);
  Value sum;
  // The step goes through the same binary operator as script code, so Inc on a string appends the
  // step.
  if (!ApplyBinary(kOp, Arg(p, 0), step, sum)) {
    c.SetFailure("Invalid variant operation");
    return false;
  }
  p.SetValue(0, std::move(sum));
  return true;
}

// Each entry gives the script name, the handler, the argument list and the description. The same
// table feeds both registration and MathFunctionGroup.
const FunctionEntry kMathFunctions[] = {
    {"Abs", FnAbs, "X", "The absolute value, as a float."},
    {"Int", FnInt, "X", "The whole part of X, truncated toward zero (64-bit)."},
    {"Frac", FnFrac, "X", "The fractional part of X, with the sign of X."},
    {"Round", FnRound, "X",
     "X rounded to the nearest integer, halves to even (`Round(2.5)` is 2)."},
    {"Ceil", FnCeil, "X", "The smallest integer not below X."},
    {"Floor", FnFloor, "X", "The largest integer not above X."},
    {"Trunc", FnTrunc, "X", "X truncated toward zero."},
    {"Sin", FnElementary<Sin, AnyReal>, "X", "The sine of X (radians)."},
    {"Cos", FnElementary<Cos, AnyReal>, "X", "The cosine of X (radians)."},
    {"Tan", FnElementary<Tan, AnyReal>, "X", "The tangent of X (radians)."},
    {"ArcSin", FnElementary<ArcSin, UnitRange>, "X", "The arc sine of X (-1 to 1), in radians."},
    {"ArcCos", FnElementary<ArcCos, UnitRange>, "X", "The arc cosine of X (-1 to 1), in radians."},
    {"ArcTan", FnElementary<ArcTan, AnyReal>, "X", "The arc tangent of X, in radians."},
    {"Exp", FnElementary<Exp, AnyReal>, "X", "e to the power X."},
    {"Ln", FnElementary<Ln, Positive>, "X", "The natural logarithm of X (X above 0)."},
    {"Sqrt", FnElementary<Sqrt, NonNegative>, "X", "The square root of X (X not below 0)."},
    {"Sign", FnSign, "N", "-1, 0 or 1 by the sign of N rounded to an integer."},
    {"IntPower", FnIntPower, "B, E", "B to the whole power E, as a float."},
    {"Sqr", FnSqr, "X", "The square of X, as a float."},
    {"Mod", FnMod, "A, B",
     "The remainder of A divided by B, with the sign of A; B = 0 is an error."},
    {"Random", FnRandom, "N", "A random integer from 0 to N - 1 (0 when N is 0)."},
    {"Min", FnMinMax<false>, "Values...",
     "The smallest value; all values must be of exactly the same kind (`Min(2, 7.5)` is an "
     "error)."},
    {"Max", FnMinMax<true>, "Values...", "The largest value; all values must be of the same kind."},
    {"Inc", FnStep<BinaryOp::kAdd>, "VAR X[, N]",
     "Adds 1, or N, to the variable X (by the `+` operator, so on a string it appends)."},
    {"Dec", FnStep<BinaryOp::kSub>, "VAR X[, N]", "Subtracts 1, or N, from the variable X."},
};

}  // namespace

void RegisterCoreMathFunctions(TPasCalc& calc) {
  RegisterTable(calc, kMathFunctions);
}

FunctionGroup MathFunctionGroup() {
  return {"Numbers", kMathFunctions};
}

}  // namespace oxa
