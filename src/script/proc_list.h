#pragma once
// Script procedures and functions declared in a prepared text.

#include <memory>
#include <string>
#include <vector>

#include "script/generation.h"
#include "script/var_list.h"

namespace oxa {

struct SeqNode;

struct TProcedure {
  std::string name;
  std::string body;                      // token form of the one statement after the heading
  std::vector<std::string> param_names;  // in order
  bool is_function = false;
  // Read form of `body`, made on the first call and kept with the record (its views point
  // into `body`).
  mutable std::shared_ptr<SeqNode> body_nodes;
  // Where a parameter or RESULT goes when no variable of the caller has its name, as learned
  // for one kind of current element (ScriptElement::NameKind): `refused` when elements of
  // that kind take no store of the name unless they own it, so that the store becomes a
  // record of the call at once instead of being offered to the element first.
  struct Placement {
    const void* kind = nullptr;
    bool refused = false;
  };
  // Remembered places, kept with the record as `body_nodes` is: of each parameter in the
  // caller's variables (where it is stored) and in the callee's (where it is read back), and
  // of RESULT in both; and where the element puts each. `plain`: the parameter's name is a
  // valid name without dots (a dotted one walks to another element).
  struct Sites {
    std::vector<VarSite> store, final;
    std::vector<Placement> placement;
    std::vector<AppendMemo> append;  // a parameter's append as the call's own record
    std::vector<bool> plain;
    VarSite result_store, result_final;
    Placement result_placement;
    AppendMemo result_append;  // RESULT's first store in a bare call (TPasCalc::StoreMissing)
  };
  mutable Sites sites;
};

class TProcList {
 public:
  TProcList() = default;
  // Copies and moves carry the records; holds and retired records stay with the list.
  TProcList(const TProcList& other) : procs_(other.procs_), generation_(other.generation_) {}
  TProcList& operator=(const TProcList& other) {
    if (this == &other) return *this;
    Retire();
    procs_ = other.procs_;
    generation_ = other.generation_;
    return *this;
  }
  TProcList(TProcList&& other) noexcept
      : procs_(std::move(other.procs_)), generation_(other.generation_) {
    other.Clear();
  }
  TProcList& operator=(TProcList&& other) noexcept {
    if (this == &other) return *this;
    Retire();
    procs_ = std::move(other.procs_);
    generation_ = other.generation_;
    other.Clear();
    return *this;
  }

  void Clear() {
    Retire();
    procs_.clear();
    generation_ = NewGeneration();
  }
  // A script call in progress uses its record by plain reference. While any is (between
  // Hold and the matching Release), records that leave the list (Clear, assignment: a hook
  // preparing a new text in the middle of its run) are kept until the last call returns.
  void Hold() { ++holds_; }
  void Release() {
    if (--holds_ == 0 && !retired_.empty()) retired_.clear();
  }
  int IndexOf(const std::string& name) const;
  bool Find(const std::string& name, TProcedure& out) const;
  // Shared record: stays valid for the caller even if the list is cleared meanwhile.
  std::shared_ptr<const TProcedure> Get(const std::string& name) const;
  std::shared_ptr<const TProcedure> At(int i) const { return procs_[i]; }
  // The record without sharing it: valid while it is in the list, or while held (Hold).
  const TProcedure& Record(int i) const { return *procs_[i]; }
  // Fails without change when the name exists.
  bool Add(const TProcedure& proc);
  int Count() const { return static_cast<int>(procs_.size()); }
  // Changes whenever a record is added or the list is cleared; a copy shares it.
  uint64_t Generation() const { return generation_; }

 private:
  void Retire() {
    if (holds_ > 0) retired_.insert(retired_.end(), procs_.begin(), procs_.end());
  }

  std::vector<std::shared_ptr<const TProcedure>> procs_;
  uint64_t generation_ = NewGeneration();
  int holds_ = 0;
  std::vector<std::shared_ptr<const TProcedure>> retired_;
};

}  // namespace oxa
