/*
 * Finds procedure records by name with a linear scan in insertion order; Find copies a record, Get
 * shares it, and Add refuses a taken name.
 */
#include "script/proc_list.h"

namespace oxa {

int TProcList::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < procs_.size(); ++i)
    if (procs_[i]->name == name) return static_cast<int>(i);
  return -1;
}

bool TProcList::Find(const std::string& name, TProcedure& out) const {
  int i = IndexOf(name);
  if (i < 0) return false;
  out = *procs_[i];
  return true;
}

std::shared_ptr<const TProcedure> TProcList::Get(const std::string& name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : procs_[i];
}

bool TProcList::Add(const TProcedure& proc) {
  if (IndexOf(proc.name) >= 0) return false;
  procs_.push_back(std::make_shared<const TProcedure>(proc));
  // Only a successful add takes a new generation, so a refused duplicate leaves Generation()
  // unchanged.
  generation_ = NewGeneration();
  return true;
}

}  // namespace oxa
