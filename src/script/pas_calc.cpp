#include "script/pas_calc.h"

#include "platform/ascii_case.h"
#include "script/script_env.h"
#include "script/text_utils.h"

namespace oxa {

bool TPasCalc::RegisterFunction(const std::string& name, ScriptFunction fn) {
  std::string upper = ToUpperAscii(TrimBlanks(name));
  int i = funcs_.IndexOf(upper);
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
  error_fragment_ = HasTokenMark(fragment) ? TokensAsText(fragment) : std::string(fragment);
  AppendErrorLogLine(error_message_ + " (" + error_fragment_ + " in " +
                     CurrentElementDescription() + ") " + GetScriptEnv().event_name);
}

void TPasCalc::ResetRunState() {
  error_code_ = 0;
  error_message_.clear();
  error_fragment_.clear();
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
  return vars_.Fetch(UpperLocale(TrimBlanks(name)), out);
}

bool TPasCalc::WriteVariable(const std::string& name, const Value& value) {
  return vars_.StoreExisting(UpperLocale(TrimBlanks(name)), value);
}

bool TPasCalc::StoreVariable(const TVar& var) {
  return vars_.Store(var);
}

}  // namespace oxa
