/*
 * Gathers the function groups in two forms: as callbacks that register functions with the
 * interpreter, and as titled function tables for documentation.
 */
#include "library/core_functions.h"
#include "library/function_groups.h"
#include "library/puzzle_functions.h"
#include "library/scene_functions.h"

namespace oxa {

std::vector<FunctionRegistrar> AllFunctionGroups() {
  return {RegisterCoreFunctions,  RegisterSceneFunctions,    RegisterScreenFunctions,
          RegisterMediaFunctions, RegisterProgressFunctions, RegisterPuzzleFunctions,
          RegisterStateFunctions, RegisterStarFunctions};
}

// This list has twelve groups against eight registrars; its text, format, date, math and variable
// groups have no registrar of their own above.
std::vector<FunctionGroup> DocumentedFunctionGroups() {
  return {TextFunctionGroup(),   FormatFunctionGroup(),   DateFunctionGroup(),
          MathFunctionGroup(),   VariableFunctionGroup(), SceneFunctionGroup(),
          ScreenFunctionGroup(), MediaFunctionGroup(),    StateFunctionGroup(),
          StarFunctionGroup(),   ProgressFunctionGroup(), PuzzleFunctionGroup()};
}

}  // namespace oxa
