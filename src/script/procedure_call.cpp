// Calls of registered functions and of script procedures and functions.
#include <exception>

#include "script/pas_calc.h"

namespace oxa {

namespace {

// The variable an argument names when it is written as a plain existing variable.
std::string PlainVariableArgument(const TVarList& vars, std::string_view arg) {
  std::string joined = TokensJoined(arg);
  if (IsValidVariableName(joined) && vars.Exists(joined)) return joined;
  return std::string();
}

}  // namespace

void TPasCalc::CallFunction(const std::string& name, const std::vector<std::string_view>& args,
                            Value& out) {
  if (std::shared_ptr<const TProcedure> proc = procs_.Get(name)) {
    CallProcedure(*proc, args, out);
    return;
  }
  int index = funcs_.IndexOf(name);
  if (index >= 0) CallRegistered(index, args, out);
}

void TPasCalc::CallRegistered(int index, const std::vector<std::string_view>& args, Value& out) {
  const std::string name = funcs_.At(index).name;
  const ScriptFunction fn = funcs_.At(index).fn;
  TVarList params;
  std::vector<std::string> sources(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    Value v;
    if (!Evaluate(args[i], v)) {
      SetError("Invalid expression in function params: " + TokensAsText(args[i]), expr_, 7);
      return;
    }
    sources[i] = PlainVariableArgument(vars_, args[i]);
    params.Push({sources[i].empty() ? "VALUE" : "VAR", std::move(v)});
  }
  TVar result;
  failure_text_.clear();
  bool ok;
  try {
    ok = fn(*this, params, result);
  } catch (const std::exception& e) {
    failure_text_ = e.what();
    ok = false;
  }
  if (error_code_) return;
  if (!ok) {
    std::string message = "Invalid parameters, function " + name;
    if (!failure_text_.empty()) message += " : " + failure_text_;
    SetError(message, expr_, 7);
    return;
  }
  for (size_t i = 0; i < sources.size() && i < static_cast<size_t>(params.Count()); ++i)
    if (!sources[i].empty()) vars_.StoreExisting(sources[i], params.At(static_cast<int>(i)).value);
  out = std::move(result.value);
}

void TPasCalc::CallProcedure(const TProcedure& proc, const std::vector<std::string_view>& args,
                             Value& out) {
  NestingGuard guard(*this, expr_);
  if (!guard.ok()) return;
  // A plain copy: restoring the caller's variables must not log "Add var" lines again.
  TVarList saved = vars_;
  std::vector<std::string> names = SplitParamNames(proc.params);
  if (args.size() != names.size()) {
    SetError("Wrong parameters amount, procedure " + proc.name, expr_, 7);
    return;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    Value v;
    if (!Evaluate(args[i], v)) {
      SetError("Invalid expression in function params: " + TokensAsText(args[i]), expr_, 7);
      return;
    }
    if (!StoreVariable({names[i], std::move(v)})) {
      SetError("Duplicate variable name: " + names[i], expr_, 24);
      return;
    }
  }
  if (proc.is_function) vars_.Remove("RESULT");
  RunSequence(proc.body);
  if (error_code_) return;
  if (jump_ == kTokExit) {
    jump_ = 0;
  } else if (jump_ == kTokBreak || jump_ == kTokContinue) {
    SetError(jump_ == kTokBreak ? "BREAK outside loop" : "CONTINUE outside loop", expr_, 15);
    return;
  } else if (jump_ == kTokGoto) {
    SetError("Label " + goto_label_ + " not exist or unreacheble", expr_, 18);
    return;
  }
  TVarList final_vars = std::move(vars_);
  vars_ = std::move(saved);
  for (size_t i = 0; i < names.size(); ++i) {
    TVar param;
    if (!final_vars.Fetch(names[i], param)) continue;
    std::string target = PlainVariableArgument(vars_, args[i]);
    if (!target.empty()) vars_.StoreExisting(target, param.value);
  }
  if (!proc.is_function) return;
  TVar result;
  if (!final_vars.Fetch("RESULT", result)) {
    SetError("Function must return result : " + proc.name, expr_, 26);
    return;
  }
  out = std::move(result.value);
}

}  // namespace oxa
