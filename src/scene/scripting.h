// Hooks run by the script interpreters: the pool of ten, one per nesting
// depth, and the runner the elements call.
#pragma once

#include <vector>

#include "script/interpreter_pool.h"

namespace oxa {

// Creates the pool with every function group registered and makes elements
// prepare and run their hooks with it. Called once at start.
void StartScripting(const std::vector<FunctionRegistrar>& registrars);
// Frees the pool; hooks are stored but no longer run.
void StopScripting();
InterpreterPool* ScriptPool();

}  // namespace oxa
