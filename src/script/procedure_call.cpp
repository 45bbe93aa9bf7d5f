// Calls of registered functions and of script procedures and functions.
#include <exception>

#include "script/node_reader.h"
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

bool TPasCalc::EvaluateArgument(CallArg& arg, Value& out) {
  return arg.root ? EvaluateRoot(*arg.root, out) : Evaluate(arg.view, out);
}

std::string TPasCalc::ArgumentVariable(const CallArg& arg) const {
  if (!arg.root) return PlainVariableArgument(vars_, arg.view);
  if (arg.joined_is_name && vars_.Exists(arg.joined)) return arg.joined;
  return std::string();
}

void TPasCalc::CallFunction(const std::string& name, std::vector<CallArg>& args, Value& out) {
  if (std::shared_ptr<const TProcedure> proc = procs_.Get(name)) {
    CallProcedure(*proc, args, out);
    return;
  }
  int index = funcs_.IndexOf(name);
  if (index >= 0) CallRegistered(index, args, out);
}

void TPasCalc::CallRegistered(int index, std::vector<CallArg>& args, Value& out) {
  const std::string name = funcs_.At(index).name;
  const ScriptFunction fn = funcs_.At(index).fn;
  TVarList params;
  std::vector<std::string> sources(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    Value v;
    if (!EvaluateArgument(args[i], v)) {
      SetError("Invalid expression in function params: " + TokensAsText(args[i].view), expr_, 7);
      return;
    }
    sources[i] = ArgumentVariable(args[i]);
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

TVarList& TPasCalc::SavedFrame::Take(std::vector<std::unique_ptr<TVarList>>& pool, size_t depth) {
  if (depth == pool.size()) pool.push_back(std::make_unique<TVarList>());
  return *pool[depth];
}

void TPasCalc::CallProcedure(const TProcedure& proc, std::vector<CallArg>& args, Value& out) {
  NestingGuard guard(*this, expr_);
  if (!guard.ok()) return;
  // A plain copy: restoring the caller's variables must not log "Add var" lines again. The
  // copies live in a pool, one per call depth, so that their storage is reused.
  SavedFrame frame(*this);
  TVarList& saved = frame.list;
  saved = vars_;
  std::vector<std::string> split;
  if (proc.param_names.empty() && !proc.params.empty()) split = SplitParamNames(proc.params);
  const std::vector<std::string>& names = split.empty() ? proc.param_names : split;
  if (args.size() != names.size()) {
    SetError("Wrong parameters amount, procedure " + proc.name, expr_, 7);
    return;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    Value v;
    if (!EvaluateArgument(args[i], v)) {
      SetError("Invalid expression in function params: " + TokensAsText(args[i].view), expr_, 7);
      return;
    }
    if (!StoreVariable({names[i], std::move(v)})) {
      SetError("Duplicate variable name: " + names[i], expr_, 24);
      return;
    }
  }
  if (proc.is_function) vars_.Remove("RESULT");
  // Made once and never replaced, and the caller holds the record: a plain reference will do.
  if (!proc.body_nodes) proc.body_nodes = ReadSequenceNodes(proc.body);
  RunNodes(*proc.body_nodes);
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
  vars_.Swap(saved);
  const TVarList& final_vars = saved;
  for (size_t i = 0; i < names.size(); ++i) {
    TVar fetched;
    const Value* param = final_vars.FindValue(names[i]);
    if (!param) {
      if (!final_vars.Fetch(names[i], fetched)) continue;
      param = &fetched.value;
    }
    std::string target = ArgumentVariable(args[i]);
    if (!target.empty()) vars_.StoreExisting(target, *param);
  }
  if (!proc.is_function) return;
  static const std::string kResult = "RESULT";
  const Value* result = final_vars.FindValue(kResult);
  TVar fetched;
  if (!result) {
    if (!final_vars.Fetch(kResult, fetched)) {
      SetError("Function must return result : " + proc.name, expr_, 26);
      return;
    }
    result = &fetched.value;
  }
  out = *result;
}

}  // namespace oxa
