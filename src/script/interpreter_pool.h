#pragma once
// The ten interpreters hooks run on, one per hook nesting depth.

#include <array>
#include <memory>
#include <vector>

#include "script/pas_calc.h"

namespace oxa {

// Registers one group of functions (core, scene, media, puzzles ...) in an interpreter.
using FunctionRegistrar = void (*)(TPasCalc&);

class InterpreterPool {
 public:
  static constexpr int kSize = 10;

  // Creates the instances for the game whose state is given (it outlives the pool) and
  // runs every registrar on each.
  InterpreterPool(const std::vector<FunctionRegistrar>& registrars, GameScriptState& state);

  // The game the instances run for.
  GameScriptState& State() { return state_; }
  // Instances are numbered 1 to kSize.
  TPasCalc& Instance(int number) { return *instances_[number - 1]; }
  // The instance of the current depth: 1 while no hook runs.
  TPasCalc& Current() { return Instance(depth_); }
  int Depth() const { return depth_; }

  // Enters one hook level. False, with nothing changed, when all instances are in use;
  // the caller then must not run the hook.
  bool Enter();
  void Leave();

  // What the lists kept beyond a run hold (charged by whoever keeps them); every instance
  // checks it with its own variables' budget.
  const std::shared_ptr<VariableAccount>& KeptVariables() const { return kept_; }

 private:
  GameScriptState& state_;
  std::shared_ptr<VariableAccount> kept_ = std::make_shared<VariableAccount>();
  std::array<std::unique_ptr<TPasCalc>, kSize> instances_;
  int depth_ = 1;
};

}  // namespace oxa
