// Script function groups that reach the scene and the media.
#pragma once

#include <vector>

#include "script/interpreter_pool.h"

namespace oxa {

class TPasCalc;

void RegisterSceneFunctions(TPasCalc& calc);
void RegisterScreenFunctions(TPasCalc& calc);
void RegisterMediaFunctions(TPasCalc& calc);
void RegisterStateFunctions(TPasCalc& calc);
void RegisterStarFunctions(TPasCalc& calc);

// Every group, in registration order, for the interpreter pool.
std::vector<FunctionRegistrar> AllFunctionGroups();

}  // namespace oxa
