/*
 * Registers the core script functions with the calculator by calling the five group registrars in
 * turn.
 */
#include "library/core_functions.h"

namespace oxa {

void RegisterCoreFunctions(TPasCalc& calc) {
  RegisterCoreTextFunctions(calc);
  RegisterCoreFormatFunctions(calc);
  RegisterCoreDateFunctions(calc);
  RegisterCoreMathFunctions(calc);
  RegisterCoreVariableFunctions(calc);
}

}  // namespace oxa
