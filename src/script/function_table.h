#pragma once
// Registration of function groups from plain tables.

#include <cstddef>

#include "script/func_list.h"
#include "script/pas_calc.h"

namespace oxa {

struct FunctionEntry {
  const char* name;  // as written in the library (mixed case); registered upper case
  ScriptFunction fn;
  const char* args;     // as the author's reference shows them: "S, From, Count"
  const char* meaning;  // what it does, for the reference
};

template <size_t N>
void RegisterTable(TPasCalc& calc, const FunctionEntry (&table)[N]) {
  for (const FunctionEntry& e : table) calc.RegisterFunction(e.name, e.fn);
}

}  // namespace oxa
