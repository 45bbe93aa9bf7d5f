// Running prepared text, and storing an assignment's value under its target name.
#include "script/node_reader.h"
#include "script/pas_calc.h"
#include "script/string_index.h"

namespace oxa {

bool TPasCalc::Run(const std::string& prepared) {
  ResetRunState();
  procs_.Clear();
  steps_ = 0;
  // Held for the whole run: the running hook may replace the very text it runs, and a
  // nested run may push the entry out of the cache.
  std::shared_ptr<ScriptProgram> program = programs_.Get(prepared);
  size_t main_start = program->main_start;
  if (program->declared) {
    procs_ = program->procs;
  } else {
    main_start = InstallDeclarations(program->text);
    if (error_code_ == 0) {
      program->declared = true;
      program->main_start = main_start;
      program->procs = procs_;
    }
  }
  if (error_code_ == 0) {
    if (!program->main)
      program->main = ReadSequenceNodes(std::string_view(program->text).substr(main_start));
    RunNodes(*program->main);
  }
  // The last statement may have gone past the budget with no step after it.
  if (error_code_ == 0 && vars_.Bytes() > variable_budget_) VariablesTooLarge(std::string_view());
  if (jump_ == kTokExit) jump_ = 0;
  return error_code_ == 0;
}

void TPasCalc::AssignNamed(const std::string& base, VarSite& site, bool valid_name, std::string& i1,
                           std::string& i2, bool has1, bool has2, Value value,
                           std::string_view stmt) {
  const bool exists = vars_.IndexAt(base, site) >= 0;
  if (has1 && !has2 && exists) {
    i2 = i1;
    has2 = true;
    has1 = false;
  }
  if (!valid_name) {
    SetError(ScriptErr::kInvalidVariableName, stmt, {base});
    return;
  }
  std::string element;
  const std::string* target = &base;
  if (has1) {
    if (exists) {
      SetError(ScriptErr::kVariableExists, stmt, {base});
      return;
    }
    element = base + "[" + i1 + "]";
    target = &element;
  } else if (vars_.HasArrayAt(base, site)) {
    SetError(ScriptErr::kArrayExists, stmt, {base});
    return;
  }
  if (!has2) {
    if (!has1 && exists) {
      vars_.SetValue(site.index, std::move(value));
      return;
    }
    const bool stored = has1 ? StoreVariable({*target, std::move(value)})
                             : StoreMissing(*target, std::move(value), valid_name, &site.element);
    if (!stored) SetError(ScriptErr::kInvalidVariableName, stmt, {*target});
    return;
  }
  TVar current;
  if (!FetchNamed(*target, current)) {
    SetError(ScriptErr::kVariableNotFoundStore, stmt, {base});
    return;
  }
  if (!current.value.IsString()) {
    SetError(ScriptErr::kInvalidVariableType, stmt, {base});
    return;
  }
  size_t at;
  ScriptFault fault;
  if (!StringIndexPosition(i2, current.value.Text().size(), at, fault)) {
    SetError(fault, stmt);
    return;
  }
  std::string ch = ToText(value);
  if (ch.size() != 1) {
    SetError(ScriptErr::kCharacterExpected, stmt, {ch});
    return;
  }
  current.value.MutableText()[at - 1] = ch[0];
  StoreVariable({*target, std::move(current.value)});
}

}  // namespace oxa
