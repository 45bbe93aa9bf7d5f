#include "library/core_functions.h"
#include "library/puzzle_functions.h"
#include "library/scene_functions.h"

namespace oxa {

std::vector<FunctionRegistrar> AllFunctionGroups() {
  return {RegisterCoreFunctions,  RegisterSceneFunctions,    RegisterScreenFunctions,
          RegisterMediaFunctions, RegisterProgressFunctions, RegisterPuzzleFunctions,
          RegisterStateFunctions, RegisterStarFunctions};
}

}  // namespace oxa
