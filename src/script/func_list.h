#pragma once
// The registered-function table of an interpreter and the calling convention.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/generation.h"

namespace oxa {

class TPasCalc;
class TVarList;
struct TVar;

// Arguments arrive in `params`, tagged "VAR" (a plain existing variable, copied back after a
// valid call) or "VALUE"; the result starts Empty. Answer false for an invalid call; a
// function may leave a failure text with TPasCalc::SetFailure to be appended to the message.
using ScriptFunction = bool (*)(TPasCalc& sender, TVarList& params, TVar& result);

struct TFunc {
  std::string name;
  ScriptFunction fn = nullptr;
};

class TFuncList {
 public:
  void Clear();
  int IndexOf(const std::string& name) const;
  // Upper-cases (a-z) the name; fails for an invalid variable name.
  bool Add(const std::string& name, ScriptFunction fn);
  TFunc& At(int i) { return funcs_[i]; }
  void RemoveAt(int i);
  int Count() const { return static_cast<int>(funcs_.size()); }
  // Changes whenever a name is added or removed (not when a function is replaced).
  uint64_t Generation() const { return generation_; }

 private:
  void Reindex();
  std::vector<TFunc> funcs_;
  // Every name in an expression is looked up here first; a library has a few hundred.
  std::unordered_map<std::string, int> index_;
  uint64_t generation_ = NewGeneration();
};

}  // namespace oxa
