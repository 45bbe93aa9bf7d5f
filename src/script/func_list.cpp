#include "script/func_list.h"

#include "script/text_utils.h"
#include "script/var_list.h"

namespace oxa {

int TFuncList::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < funcs_.size(); ++i)
    if (funcs_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool TFuncList::Add(const std::string& name, ScriptFunction fn) {
  if (!IsValidVariableName(name)) return false;
  funcs_.push_back({UpperAscii(name), fn});
  return true;
}

}  // namespace oxa
