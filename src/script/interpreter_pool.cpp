/*
 * Builds the fixed instances, each bound to the game's state and the shared kept-variable account,
 * with every function group registered. Enter and Leave move the depth that selects Current.
 */
#include "script/interpreter_pool.h"

namespace oxa {

InterpreterPool::InterpreterPool(const std::vector<FunctionRegistrar>& registrars,
                                 GameScriptState& state)
    : state_(state) {
  for (auto& instance : instances_) {
    instance = std::make_unique<TPasCalc>(state);
    instance->SetKeptVariables(kept_.get());
    for (FunctionRegistrar r : registrars) r(*instance);
  }
}

bool InterpreterPool::Enter() {
  if (depth_ >= kSize) return false;
  ++depth_;
  return true;
}

void InterpreterPool::Leave() {
  // Depth never drops below 1, so an extra Leave keeps instance 1 current.
  if (depth_ > 1) --depth_;
}

}  // namespace oxa
