/*
 * Keeps registered functions in a vector for order and index, plus a hash map from upper-cased
 * name to position. The generation changes whenever the set of names changes.
 */
#include "script/func_list.h"

#include "platform/ascii_case.h"
#include "script/text_utils.h"
#include "script/var_list.h"

namespace oxa {

void TFuncList::Clear() {
  funcs_.clear();
  index_.clear();
  generation_ = NewGeneration();
}

int TFuncList::IndexOf(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

void TFuncList::RemoveAt(int i) {
  funcs_.erase(funcs_.begin() + i);
  // Erasing shifts every later position, so the whole map is rebuilt.
  Reindex();
}

void TFuncList::Reindex() {
  generation_ = NewGeneration();
  index_.clear();
  for (size_t i = 0; i < funcs_.size(); ++i) index_.emplace(funcs_[i].name, static_cast<int>(i));
}

bool TFuncList::Add(const std::string& name, ScriptFunction fn) {
  if (!IsValidVariableName(name)) return false;
  generation_ = NewGeneration();
  funcs_.push_back({ToUpperAscii(name), fn});
  // emplace does not overwrite, so for a name already present IndexOf keeps finding the earlier
  // entry.
  index_.emplace(funcs_.back().name, static_cast<int>(funcs_.size() - 1));
  return true;
}

}  // namespace oxa
