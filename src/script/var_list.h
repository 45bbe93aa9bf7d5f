#pragma once
// Named script values and ordered lists of them.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/generation.h"
#include "script/value.h"

namespace oxa {

struct TVar {
  std::string name;
  Value value;
};

// What a reading or writing site in a script last learned about one name. It stays valid
// while the list keeps the same generation (the same names in the same places).
struct VarSite {
  uint64_t generation = 0;
  int index = -1;
  bool has_array = false;
  int array = -1;  // the name's element table as an array name, or -1
};

// Non-empty, first character a name character other than a digit, further name characters,
// then an optional index part "[" digits, "-", "," "]" with "]" only as the last character.
bool IsValidVariableName(const std::string& name);
bool IsNameChar(unsigned char c);

class TVarList {
 public:
  TVarList() = default;
  TVarList(const TVarList&) = default;
  TVarList& operator=(const TVarList& other);
  TVarList(TVarList&& other) noexcept;
  TVarList& operator=(TVarList&& other) noexcept;

  void Clear();
  void Swap(TVarList& other) noexcept {
    vars_.swap(other.vars_);
    index_.swap(other.index_);
    arrays_.swap(other.arrays_);
    elements_.swap(other.elements_);
    std::swap(generation_, other.generation_);
  }
  bool Exists(const std::string& name) const { return IndexOf(name) >= 0; }
  int IndexOf(const std::string& name) const;
  int Count() const { return static_cast<int>(vars_.size()); }
  const TVar& At(int i) const { return vars_[i]; }
  TVar& At(int i) { return vars_[i]; }
  const std::vector<TVar>& Items() const { return vars_; }
  // True when some variable is named "NAME[...]" (an element of the array NAME).
  bool HasArray(const std::string& name) const;

  // Set-if-missing; fails for an invalid name. Writes the "Add var" warning for dotted names.
  bool Add(const TVar& var);
  bool AddQuiet(const TVar& var);
  // Assignment: existing variable, else the dotted path through the current element,
  // else Add.
  bool Store(const TVar& var);
  bool StoreExisting(const std::string& name, const Value& value);
  // Read: exact variable, else the dotted path through the current element.
  bool Fetch(const std::string& name, TVar& out) const;
  // The local variable's value without a copy, or null.
  const Value* FindValue(const std::string& name) const;

  // Changes whenever a name is added, removed or moved; a copy shares the generation of
  // its source, as it holds the same names. Values may change under one generation.
  uint64_t Generation() const { return generation_; }
  // IndexOf and HasArray of `name`, remembered in `site` for the current generation.
  int IndexAt(const std::string& name, VarSite& site) const {
    if (site.generation != generation_) Learn(name, site);
    return site.index;
  }
  bool HasArrayAt(const std::string& name, VarSite& site) const {
    if (site.generation != generation_) Learn(name, site);
    return site.has_array;
  }
  // The element "NAME[n]" of the array `name` through its element table, without building
  // the element's name; null when `name` is itself a variable or the table does not know
  // the element (then the general lookup by name decides).
  Value* ElementAt(const std::string& name, VarSite& site, int32_t n) {
    if (site.generation != generation_) Learn(name, site);
    if (site.index >= 0 || site.array < 0) return nullptr;
    const std::vector<int>& slots = elements_[site.array].slots;
    if (n < 0 || static_cast<size_t>(n) >= slots.size() || slots[n] < 0) return nullptr;
    return &vars_[slots[n]].value;
  }
  bool FetchLocal(const std::string& name, TVar& out) const;
  void CopyTo(TVarList& other) const;
  void Remove(const std::string& name);

  // Appends without any check; only for parameter lists, whose records share the names
  // "VAR" and "VALUE".
  void Push(TVar var);

 private:
  // Short lists (parameter lists, small hooks) are searched in order; longer ones keep a
  // name index so that loops over many variables and arrays do not slow down with their
  // count. Names are never changed in place, so the index only follows appends and removals.
  static constexpr size_t kIndexFrom = 16;

  bool AddChecked(const TVar& var, bool warn);
  void Append(TVar var);
  void Reindex();
  void Learn(const std::string& name, VarSite& site) const;
  void NoteElement(const std::string& name, int position);

  // The elements of one array name: their count, and for names "NAME[n]" written as plain
  // decimal n the first position of each, indexed by n. The table stays within a few times
  // the element count, so a sparse array falls back to the lookup by name instead of
  // allocating for its largest index.
  struct ArrayElements {
    int count = 0;
    std::vector<int> slots;  // -1: no such element
  };

  std::vector<TVar> vars_;
  std::unordered_map<std::string, int> index_;   // first position of each name
  std::unordered_map<std::string, int> arrays_;  // array name -> its place in elements_
  std::vector<ArrayElements> elements_;
  uint64_t generation_ = NewGeneration();
};

}  // namespace oxa
