// Variables by computed name, and Decode.
#include "library/core_args.h"
#include "library/core_functions.h"
#include "library/function_groups.h"
#include "script/function_table.h"
#include "script/text_utils.h"
#include "script/value_ops.h"

namespace oxa {

namespace {

// The name is upper-cased before lookup, so names match regardless of case; a miss gives Empty,
// not a failure.
bool FnGetVar(TPasCalc& c, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  TVar found;
  r.value = c.ReadVariable(UpperLocale(ArgText(p, 0)), found) ? found.value : Value::Empty();
  return true;
}

// The result is whatever WriteVariable reports; the call's own result value is not set.
bool FnSetVar(TPasCalc& c, TVarList& p, TVar&) {
  if (ArgCount(p) != 2) return false;
  return c.WriteVariable(UpperLocale(ArgText(p, 0)), Arg(p, 1));
}

// Pairs sit at positions 1 and 2, 3 and 4, and so on. With an even count the last argument is the
// default: Decode(2, 1, 'a', 2, 'b', 'z') matches at position 3 and gives 'b'.
bool FnDecode(TPasCalc& c, TVarList& p, TVar& r) {
  int n = ArgCount(p);
  if (n < 3) return false;
  // i + 1 < n makes sure each tested value has a result after it.
  for (int i = 1; i + 1 < n; i += 2) {
    int cmp;
    if (!CompareValues(Arg(p, 0), Arg(p, i), cmp)) {
      c.SetFailure(ConversionFailureText(Arg(p, i), KindName(Arg(p, 0).kind)));
      return false;
    }
    if (cmp == 0) {
      r.value = Arg(p, i + 1);
      return true;
    }
  }
  // An odd count means there is no default, so an unmatched X returns false.
  if (n % 2 == 1) return false;
  r.value = Arg(p, n - 1);
  return true;
}

const FunctionEntry kVariableFunctions[] = {
    {"GetVar", FnGetVar, "Name",
     "The value of the variable or element name Name, built at run time (`GetVar('A' + "
     "IntToStr(I))`); empty when it resolves to nothing."},
    {"SetVar", FnSetVar, "Name, Value",
     "Sets the existing script variable Name; an error when there is none (it never creates one)."},
    {"Decode", FnDecode, "X, V1, R1[, V2, R2...][, Default]",
     "The R after the first V equal to X; else Default, or an error without one."},
};

}  // namespace

void RegisterCoreVariableFunctions(TPasCalc& calc) {
  RegisterTable(calc, kVariableFunctions);
}

FunctionGroup VariableFunctionGroup() {
  return {"Variables by name", kVariableFunctions};
}

}  // namespace oxa
