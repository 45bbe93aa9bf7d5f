// The interpreters one game's hooks run on: the pool of ten, one per nesting
// depth, and the runner its elements call (lent to the game's context).
#pragma once

#include <memory>
#include <vector>

#include "script/interpreter_pool.h"

namespace oxa {

class HookRunner;

class Scripting {
 public:
  // Creates the pool with every group of functions registered, for the game whose script
  // state is given (its context's; it outlives this).
  Scripting(const std::vector<FunctionRegistrar>& registrars, GameScriptState& state);
  ~Scripting();
  Scripting(const Scripting&) = delete;
  Scripting& operator=(const Scripting&) = delete;

  InterpreterPool& Pool() { return *pool_; }
  // Prepares and runs hooks on the pool; set it as the context's hook_runner.
  HookRunner& Runner();

 private:
  std::unique_ptr<InterpreterPool> pool_;
  std::unique_ptr<HookRunner> runner_;
};

}  // namespace oxa
