/*
 * Holds the interpreter members that touch the shared game state: construction with an owned or a
 * borrowed state, function registration, first-error recording with its log line, run-state reset,
 * and the variable accessors that fall back to a dotted path from the current element. SetError
 * keeps only the first error of a run, and later calls do nothing until ResetRunState clears
 * error_code_. Stores of missing names try the element's path before adding a variable.
 */
#include "script/pas_calc.h"

#include "platform/ascii_case.h"
#include "script/path_walk.h"
#include "script/text_utils.h"

namespace oxa {

// own_state_ is declared before state_, so it is built first and state_ can point at it.
TPasCalc::TPasCalc() : own_state_(std::make_unique<GameScriptState>()), state_(own_state_.get()) {}

TPasCalc::TPasCalc(GameScriptState& state) : state_(&state) {}

bool TPasCalc::RegisterFunction(const std::string& name, ScriptFunction fn) {
  std::string upper = ToUpperAscii(TrimBlanks(name));
  int i = funcs_.IndexOf(upper);
  // An existing name is replaced, or removed when fn is null, and either way this reports true. A
  // new name with a null function is refused.
  if (i >= 0) {
    if (fn)
      funcs_.At(i).fn = fn;
    else
      funcs_.RemoveAt(i);
    return true;
  }
  if (!fn) return false;
  return funcs_.Add(upper, fn);
}

void TPasCalc::SetError(ScriptErr err, std::string_view fragment,
                        std::initializer_list<std::string_view> parts) {
  if (error_code_ != 0) return;
  RecordError(ErrorMessageOf(err, parts), fragment, ErrorCodeOf(err));
}

void TPasCalc::SetError(const ScriptFault& fault, std::string_view fragment) {
  if (error_code_ != 0) return;
  RecordError(fault.message, fragment, fault.code());
}

void TPasCalc::RecordError(std::string message, std::string_view fragment, int code) {
  error_code_ = code;
  error_message_ = std::move(message);
  // A fragment still holding token marks is turned back into readable text before it is quoted in
  // the message and the log.
  error_fragment_ = HasTokenMark(fragment) ? TokensAsText(fragment) : std::string(fragment);
  state_->AppendErrorLogLine(error_message_ + " (" + error_fragment_ + " in " +
                             state_->CurrentElementDescription() + ") " + state_->event_name);
}

void TPasCalc::ResetRunState() {
  error_code_ = 0;
  error_message_.clear();
  error_fragment_.clear();
  // -1 means outside every sequence. RunNodes raises it to 0 for the outermost sequence, where
  // break and continue are errors. A goto still pending when the depth falls back below 0 reports
  // a missing label.
  block_depth_ = -1;
  jump_ = 0;
  goto_label_.clear();
}

bool TPasCalc::NestingTooDeep(std::string_view fragment) {
  SetError(ScriptErr::kNestingTooDeep, fragment);
  return false;
}

bool TPasCalc::StepLimitExceeded(std::string_view fragment) {
  SetError(ScriptErr::kStepLimit, fragment);
  return false;
}

bool TPasCalc::VariablesTooLarge(std::string_view fragment) {
  SetError(ScriptErr::kVariablesTooLarge, fragment);
  return false;
}

bool TPasCalc::ReadVariable(const std::string& name, TVar& out) {
  return FetchNamed(UpperLocale(TrimBlanks(name)), out);
}

bool TPasCalc::FetchNamed(const std::string& name, TVar& out) const {
  if (vars_.FetchLocal(name, out)) return true;
  Value v;
  if (!FetchFromElement(name, v)) return false;
  out.name = name;
  out.value = std::move(v);
  return true;
}

bool TPasCalc::FetchFromElement(const std::string& name, Value& out,
                                ElementNameMemo* memo) const {
  return ReadPath(state_->handles, state_->current_element, name, &vars_, out, memo);
}

bool TPasCalc::StoreMissing(const std::string& name, Value value, bool valid_name,
                            ElementNameMemo* memo) {
  if (result_sites_ && !state_->current_element && name.size() == 6 && name == "RESULT") {
    // A bare function call's RESULT, set for the first time: what the general path below
    // would do (no element to offer it to, a valid name without dots), with the generation
    // this call's RESULT was given last time.
    vars_.AppendRemembered({name, std::move(value)}, result_sites_->result_append);
    return true;
  }
  if (WritePath(state_->handles, state_->current_element, name, value, &vars_, memo))
    return true;
  if (!vars_.AddMissing({name, std::move(value)}, valid_name)) return false;
  bool dotted = false;  // a plain loop: this runs for every new variable of every call
  for (char c : name) dotted = dotted || c == '.';
  if (dotted)
    state_->AppendErrorLogLine("Add var " + name + " (in " + state_->CurrentElementDescription() +
                               ") " + state_->event_name);
  return true;
}

bool TPasCalc::WriteVariable(const std::string& name, const Value& value) {
  return vars_.StoreExisting(UpperLocale(TrimBlanks(name)), value);
}

bool TPasCalc::StoreVariable(const TVar& var) {
  const int i = vars_.IndexOf(var.name);
  // A name that is not yet a variable goes through StoreMissing with valid_name false, so an
  // invalid name makes this return false.
  if (i < 0) return StoreMissing(var.name, var.value);
  vars_.SetValue(i, var.value);
  return true;
}

}  // namespace oxa
