#pragma once
// Argument conversions shared by the core functions. Each leaves a failure text in the
// interpreter when the conversion fails, so the caller only has to answer false.

#include <cstdint>
#include <string>

#include "script/pas_calc.h"

namespace oxa {

inline int ArgCount(const TVarList& p) {
  return p.Count();
}
inline const Value& Arg(const TVarList& p, int i) {
  return p.At(i).value;
}
inline bool IsVarArg(const TVarList& p, int i) {
  return p.At(i).name == "VAR";
}

std::string ArgText(const TVarList& p, int i);
// The same text without a copy when the argument is a String (a long text scanned by Copy
// or Length would otherwise be copied on every call); other kinds are converted into
// `holder`, which must outlive the use of the answer.
const std::string& ArgTextRef(const TVarList& p, int i, std::string& holder);
// Converted to a Float.
bool ArgNumber(TPasCalc& calc, const TVarList& p, int i, double& out);
// Converted to a Float, then truncated toward zero.
bool ArgWhole(TPasCalc& calc, const TVarList& p, int i, int64_t& out);
// Converted to an Integer (rounded, halves to even).
bool ArgInteger(TPasCalc& calc, const TVarList& p, int i, int32_t& out);

// Stores a whole number as an Integer when it fits, else fails with a range text.
bool IntegerResult(TPasCalc& calc, double whole, TVar& result);

// True when a string of `length` bytes keeps to the string bound, else fails with a text.
bool WithinStringBound(TPasCalc& calc, size_t length);

}  // namespace oxa
