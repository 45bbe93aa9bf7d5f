// Calls of registered functions and of script procedures and functions.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/node_reader.h"
#include "script/pas_calc.h"
#include "script/path_walk.h"
#include "script/script_element.h"

namespace oxa {

int TPasCalc::ArgumentSlot(CallArg& arg) const {
  return arg.joined_is_name ? vars_.IndexAt(arg.joined, arg.site) : -1;
}

void TPasCalc::CallFunction(const std::string& name, std::vector<CallArg>& args, Value& out) {
  if (std::shared_ptr<const TProcedure> proc = procs_.Get(name)) {
    CallProcedure(*proc, args, out);
    return;
  }
  int index = funcs_.IndexOf(name);
  if (index >= 0) CallRegistered(index, name, args, out);
}

namespace {

// The tags of a registered call's arguments: a plain existing variable, copied back after a
// valid call, or any other value.
const std::string kVarArgument = "VAR";
const std::string kValueArgument = "VALUE";

// The argument list of a registered call, one per nested registered call: the lists and
// their records are kept from call to call, so the usual call allocates and copies nothing
// but the argument values. Their values are let go on return, so no argument outlives its
// call (nor keeps a variable's text shared, which would make changing it in place copy it).
class ArgumentList {
 public:
  ArgumentList(std::vector<std::unique_ptr<TVarList>>& lists, size_t& depth, size_t count)
      : depth_(depth) {
    if (lists.size() <= depth_) lists.push_back(std::make_unique<TVarList>());
    list_ = lists[depth_++].get();
    list_->BeginArguments(static_cast<int>(count));
  }
  ~ArgumentList() {
    list_->EndArguments();
    --depth_;
  }
  TVarList& list() { return *list_; }

 private:
  size_t& depth_;
  TVarList* list_;
};

}  // namespace

void TPasCalc::CallRegistered(int index, const std::string& name, std::vector<CallArg>& args,
                              Value& out) {
  const ScriptFunction fn = funcs_.At(index).fn;
  ArgumentList buffer(argument_lists_, argument_depth_, args.size());
  TVarList& params = buffer.list();
  for (size_t i = 0; i < args.size(); ++i) {
    Value v;
    if (!EvaluateRoot(*args[i].root, v)) {
      SetError(ScriptErr::kInvalidArgument, expr_, {TokensAsText(args[i].view)});
      return;
    }
    const bool is_var = ArgumentSlot(args[i]) >= 0;
    params.SetArgument(static_cast<int>(i), is_var ? kVarArgument : kValueArgument, std::move(v));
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
    // A registered function's reason follows " : ".
    std::string what = name;
    if (!failure_text_.empty()) what += " : " + failure_text_;
    SetError(ScriptErr::kInvalidParameters, expr_, {what});
    return;
  }
  // By name (the one the argument is written with, which is the variable's): the function
  // may have changed the variables before its values are copied back. A value the function
  // left as it came is the variable's own still, and storing it would change nothing (but
  // mark a RESULT not yet set as set: that store is made).
  for (size_t i = 0; i < args.size() && i < static_cast<size_t>(params.Count()); ++i) {
    const int arg = static_cast<int>(i);
    if (params.At(arg).name.size() != kVarArgument.size()) continue;  // "VALUE"
    const int slot = ArgumentSlot(args[i]);
    if (slot < 0) continue;
    if (vars_.At(slot).value.SameAs(params.At(arg).value) && vars_.Written(slot)) continue;
    vars_.SetValue(slot, params.TakeValue(arg));
  }
  out = std::move(result.value);
}

namespace {

// The value a parameter or RESULT ended with in the callee, if any.
bool FinalValue(const TPasCalc& calc, const TVarList& vars, const std::string& name, VarSite& site,
                Value& out) {
  const int slot = vars.IndexAt(name, site);
  if (slot >= 0) {
    out = vars.At(slot).value;
    return true;
  }
  TVar fetched;
  if (!calc.FetchNamed(name, fetched)) return false;
  out = std::move(fetched.value);
  return true;
}

}  // namespace

namespace {

const std::string kResult = "RESULT";

bool IsPlainValidName(const std::string& name) {
  return IsValidVariableName(name) && name.find('.') == std::string::npos;
}

}  // namespace

bool TPasCalc::StoreParameter(const std::string& name, bool plain, TProcedure::Placement& place,
                              AppendMemo& append, Value v) {
  // A dotted name walks to another element: an assignment's general path.
  if (!plain) return StoreMissing(name, std::move(v));
  ScriptElement* e = state_->current_element;
  const void* kind = e ? e->NameKind() : nullptr;
  if (e && !(kind && place.kind == kind && place.refused && !e->OwnsName(name))) {
    // Offered to the element first, as an assignment would; a refusal is the kind's answer
    // for this name (the element owns no variable of it, or it would have taken the store),
    // except for an element reference, which some names take and others do not.
    const bool reference = v.kind == ValueKind::kElementRef;
    if (WritePath(state_->handles, e, name, v, &vars_)) return true;
    if (kind && !reference) place = {kind, true};
  }
  vars_.AppendRemembered({name, std::move(v)}, append);
  return true;
}

bool TPasCalc::PlaceResult(TProcedure::Sites& sites) {
  const int slot = vars_.IndexAt(kResult, sites.result_store);
  ScriptElement* e = state_->current_element;
  const void* kind = e ? e->NameKind() : nullptr;
  if (kind && !e->OwnsName(kResult)) {
    TProcedure::Placement& place = sites.result_placement;
    if (place.kind != kind) {
      Value probe;
      place = {kind, !e->GetValue(kResult, probe)};
    }
    if (place.refused) {
      // Read before it is set, RESULT would read through the element as Empty, and a store
      // would find the element refusing it: a record holding Empty answers the same, and the
      // body's stores and the final read find it in place.
      // A caller's RESULT not set yet (its own record, placed the same way) already answers
      // so: the callee takes it as it is, and its first store logs it as any write would.
      if (slot >= 0 && !vars_.Written(slot)) return true;
      if (slot >= 0) vars_.SetValue(slot, Value::Empty());
      else vars_.AppendRemembered({kResult, Value::Empty()}, sites.result_append);
      vars_.MarkUnwritten(slot >= 0 ? slot : vars_.Count() - 1);
      return true;
    }
  }
  // The caller's RESULT is not the callee's: without it, the body's reads and stores go
  // where an unknown name's would.
  vars_.RemoveAt(slot);
  return false;
}

void TPasCalc::DropUnsetResult() {
  const int slot = vars_.IndexOf(kResult);
  if (slot >= 0 && !vars_.Written(slot)) vars_.RemoveAt(slot);
}

void TPasCalc::CallProcedure(const TProcedure& proc, std::vector<CallArg>& args, Value& out) {
  if (!EnterNesting(expr_)) return;
  // What a call holds while it runs: a nesting level, the procedure list (the record is
  // used by reference), an undo frame on the variables and its entries on the copy-back
  // stack. The callee sees the caller's variables and may change them; on return the
  // caller has its own back, changed only through its VAR arguments. The frame is closed
  // without undo unless `Undo` is called: a call that ends in an error leaves the variables
  // as the error found them, which is what the run's end then reports.
  struct Scope {
    TPasCalc& calc;
    size_t base;
    TProcedure::Sites* caller_result;
    bool open = true;
    explicit Scope(TPasCalc& c)
        : calc(c), base(c.copy_back_.size()), caller_result(c.result_sites_) {
      calc.procs_.Hold();
      calc.vars_.OpenFrame();
      calc.result_sites_ = nullptr;
    }
    ~Scope() {
      if (open) calc.vars_.CloseFrame(false);
      calc.copy_back_.resize(base);
      calc.procs_.Release();
      calc.result_sites_ = caller_result;
      --calc.state_->nesting;
    }
    void Undo() {
      calc.vars_.CloseFrame(true);
      open = false;
    }
  } frame(*this);
  const std::vector<std::string>& names = proc.param_names;
  if (args.size() != names.size()) {
    SetError(ScriptErr::kWrongParameterCount, expr_, {proc.name});
    return;
  }
  TProcedure::Sites& sites = proc.sites;
  if (sites.store.size() != names.size()) {
    sites.store.assign(names.size(), VarSite());
    sites.final.assign(names.size(), VarSite());
    sites.placement.assign(names.size(), TProcedure::Placement());
    sites.append.assign(names.size(), AppendMemo());
    sites.plain.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) sites.plain[i] = IsPlainValidName(names[i]);
  }
  // Arguments written as plain variables of the caller are passed by reference. Asked
  // before the call changes anything: the caller's variables come back to this state.
  for (size_t i = 0; i < args.size(); ++i) {
    const int slot = ArgumentSlot(args[i]);
    if (slot >= 0) copy_back_.push_back({i, slot, Value()});
  }
  for (size_t i = 0; i < args.size(); ++i) {
    Value v;
    if (!EvaluateRoot(*args[i].root, v)) {
      SetError(ScriptErr::kInvalidArgument, expr_, {TokensAsText(args[i].view)});
      return;
    }
    // As an assignment of the parameter's name: an existing variable, else the element's
    // (a property), else a new variable, which the frame's undo cuts off again.
    const int slot = vars_.IndexAt(names[i], sites.store[i]);
    if (slot >= 0) {
      vars_.SetValue(slot, std::move(v));
    } else if (!StoreParameter(names[i], sites.plain[i], sites.placement[i], sites.append[i],
                               std::move(v))) {
      SetError(ScriptErr::kDuplicateVariable, expr_, {names[i]});
      return;
    }
  }
  const bool placed_result = proc.is_function && PlaceResult(sites);
  if (proc.is_function && !placed_result && !state_->current_element) result_sites_ = &sites;
  // Made once and never replaced, and the caller holds the record: a plain reference will do.
  if (!proc.body_nodes) proc.body_nodes = ReadSequenceNodes(proc.body);
  RunNodes(*proc.body_nodes);
  if (!error_code_ && jump_ == kTokExit) {
    jump_ = 0;
  } else if (!error_code_ && (jump_ == kTokBreak || jump_ == kTokContinue)) {
    SetError(jump_ == kTokBreak ? ScriptErr::kBreakOutsideLoop : ScriptErr::kContinueOutsideLoop,
             expr_);
  } else if (!error_code_ && jump_ == kTokGoto) {
    SetError(ScriptErr::kLabelMissing, expr_, {goto_label_});
  }
  if (error_code_) {
    // The run ends with the variables as the error found them; a RESULT placed for the
    // call and never set since is taken away, as it would not be there had it not been placed.
    if (placed_result) DropUnsetResult();
    return;
  }
  for (size_t k = frame.base; k < copy_back_.size(); ++k) {
    CopyBack& back = copy_back_[k];
    back.found = FinalValue(*this, vars_, names[back.arg], sites.final[back.arg], back.value);
  }
  // `out` is the caller's to read only when no error is set.
  const bool has_result = proc.is_function && FinalValue(*this, vars_, kResult, sites.result_final, out);
  frame.Undo();
  // The undone list is the one the slots were found in.
  for (size_t k = frame.base; k < copy_back_.size(); ++k)
    if (copy_back_[k].found) vars_.SetValue(copy_back_[k].slot, std::move(copy_back_[k].value));
  if (!proc.is_function) return;
  if (!has_result) SetError(ScriptErr::kResultMissing, expr_, {proc.name});
}

}  // namespace oxa
