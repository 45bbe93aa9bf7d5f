#include "script/var_list.h"

#include <utility>

#include "script/generation.h"

namespace oxa {

bool IsNameChar(unsigned char c) {
  return c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' ||
         (c >= 'a' && c <= 'z') || c == 0xA8 || c == 0xB8 || c >= 0xC0;
}

bool IsValidVariableName(const std::string& name) {
  if (name.empty()) return false;
  unsigned char first = static_cast<unsigned char>(name[0]);
  if (!IsNameChar(first) || (first >= '0' && first <= '9')) return false;
  size_t i = 1;
  while (i < name.size() && IsNameChar(static_cast<unsigned char>(name[i]))) ++i;
  if (i == name.size()) return true;
  if (name[i] != '[') return false;
  for (++i; i < name.size(); ++i) {
    char c = name[i];
    if (c == ']') return i + 1 == name.size();
    if (!(c >= '0' && c <= '9') && c != '-' && c != ',') return false;
  }
  return true;  // an index part that is never closed is still a valid name
}

namespace {

// "A[1,2]" -> "A"; names without an index part have no array name.
bool ArrayBase(const std::string& name, std::string& base) {
  size_t open = name.find('[');
  if (open == std::string::npos) return false;
  base.assign(name, 0, open);
  return true;
}

}  // namespace

bool ElementNumber(const std::string& name, size_t open, size_t& n) {
  // Only "NAME[n]" with n plain decimal (no sign, no leading zero) is what an integer
  // index spells.
  if (name.size() < open + 3 || name.back() != ']') return false;
  const size_t digits = name.size() - open - 2;
  if (digits > 9 || (name[open + 1] == '0' && digits > 1)) return false;
  n = 0;
  for (size_t i = open + 1; i + 1 < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    n = n * 10 + static_cast<size_t>(name[i] - '0');
  }
  return true;
}

TVarList::TVarList(const TVarList& other)
    : vars_(other.vars_),
      bytes_(other.bytes_),
      indexed_(other.indexed_),
      index_(other.index_),
      arrays_(other.arrays_),
      elements_(other.elements_),
      generation_(other.generation_) {}

TVarList& TVarList::operator=(const TVarList& other) {
  if (this == &other) return *this;
  LogSnapshot();
  vars_ = other.vars_;  // reuses this list's storage
  bytes_ = other.bytes_;
  // Short lists keep no index; assigning the empty maps would still cost a rehash.
  if (!index_.empty() || !other.index_.empty()) index_ = other.index_;
  if (!arrays_.empty() || !other.arrays_.empty()) arrays_ = other.arrays_;
  if (!elements_.empty() || !other.elements_.empty()) elements_ = other.elements_;
  indexed_ = other.indexed_;
  if (undo_) stamps_.assign(vars_.size(), 0);
  generation_ = other.generation_;
  SyncAccount();
  return *this;
}

TVarList::~TVarList() {
  if (account_) account_->bytes -= charged_;
}

void TVarList::ChargeTo(std::shared_ptr<VariableAccount> account) {
  if (account_) account_->bytes -= charged_;
  account_ = std::move(account);
  charged_ = 0;
  SyncAccount();
}

TVarList::TVarList(TVarList&& other) noexcept
    : vars_(std::move(other.vars_)),
      bytes_(other.bytes_),
      indexed_(other.indexed_),
      index_(std::move(other.index_)),
      arrays_(std::move(other.arrays_)),
      elements_(std::move(other.elements_)),
      generation_(other.generation_) {
  other.Clear();
}

TVarList& TVarList::operator=(TVarList&& other) noexcept {
  if (this == &other) return *this;
  LogSnapshot();
  if (!other.vars_.empty()) other.keeps_trail_ = true;  // emptied as Clear empties it
  vars_ = std::move(other.vars_);
  bytes_ = other.bytes_;
  index_ = std::move(other.index_);
  arrays_ = std::move(other.arrays_);
  elements_ = std::move(other.elements_);
  indexed_ = other.indexed_;
  if (undo_) stamps_.assign(vars_.size(), 0);
  generation_ = other.generation_;
  other.Clear();
  SyncAccount();
  return *this;
}

void TVarList::Clear() {
  LogSnapshot();
  if (!vars_.empty()) keeps_trail_ = true;
  vars_.clear();
  bytes_ = 0;
  SyncAccount();
  stamps_.clear();
  DropIndex();
  generation_ = kEmptyGeneration;
}

void TVarList::DropIndex() {
  scanned_ = 0;
  if (!indexed_) return;
  index_.clear();
  arrays_.clear();
  elements_.clear();
  indexed_ = false;
}

void TVarList::Learn(const std::string& name, VarSite& site) const {
  site.index = IndexOf(name);
  site.has_array = HasArray(name);
  site.array = -1;
  if (indexed_) {  // only the index knows the element tables
    auto it = arrays_.find(name);
    if (it != arrays_.end() && elements_[it->second].count > 0) site.array = it->second;
  }
  site.generation = generation_;
}

void TVarList::Recall(const std::string& name, VarSite& site) const {
  std::swap(static_cast<VarAnswer&>(site), site.other);
  if (site.generation != generation_) Learn(name, site);
}

int TVarList::IndexOf(const std::string& name) const {
  if (NeedIndex()) {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
  }
  // Script names are mostly one or two letters: the length settles most comparisons.
  for (size_t i = 0; i < vars_.size(); ++i)
    if (SameName(vars_[i].name, name)) return static_cast<int>(i);
  return -1;
}

bool TVarList::HasArray(const std::string& name) const {
  if (NeedIndex() && name.find('[') == std::string::npos) {
    // An entry exists for every array name that had elements; undone appends may have
    // taken them all again.
    auto it = arrays_.find(name);
    return it != arrays_.end() && elements_[it->second].count > 0;
  }
  const size_t n = name.size();
  for (const TVar& v : vars_)
    if (v.name.size() > n && v.name[n] == '[' && v.name.compare(0, n, name) == 0) return true;
  return false;
}

void TVarList::Append(TVar&& var) {
  AppendWith(std::move(var), GenerationAfterAppend(var.name));
}

void TVarList::AppendWith(TVar&& var, uint64_t generation) {
  generation_ = generation;
  bytes_ += Cost(var);
  SyncAccount();
  vars_.push_back(std::move(var));
  // Appended in this frame: undone by truncation, so later writes need no log.
  if (undo_) stamps_.push_back(open_frame_);
  if (!indexed_) return;  // built when a lookup needs it
  const std::string& name = vars_.back().name;
  const int position = static_cast<int>(vars_.size() - 1);
  index_.emplace(name, position);
  NoteElement(name, position);
}

void TVarList::NoteElement(const std::string& name, int position) const {
  std::string base;
  if (!ArrayBase(name, base)) return;
  auto [it, added] = arrays_.emplace(std::move(base), static_cast<int>(elements_.size()));
  if (added) elements_.emplace_back();
  ArrayElements& array = elements_[it->second];
  ++array.count;
  size_t n;
  if (!ElementNumber(name, it->first.size(), n)) return;
  if (n >= array.slots.size()) {
    if (n >= 4 * static_cast<size_t>(array.count) + 64) return;
    array.slots.resize(n + 1, -1);
  }
  if (array.slots[n] < 0) array.slots[n] = position;  // the first of equal names wins
}

void TVarList::Reindex() {
  generation_ = NewGeneration();
  DropIndex();
}

// The names and places stay: so does the generation.
void TVarList::BuildIndex() const {
  index_.clear();
  arrays_.clear();
  elements_.clear();
  indexed_ = true;
  for (size_t i = 0; i < vars_.size(); ++i) {
    index_.emplace(vars_[i].name, static_cast<int>(i));
    NoteElement(vars_[i].name, static_cast<int>(i));
  }
}

void TVarList::Push(TVar var) {
  Append(std::move(var));
}

void TVarList::BeginArguments(int count) {
  const size_t n = static_cast<size_t>(count);
  if (vars_.size() == n) return;
  // The names change: so does the generation (the list holds no index or frames).
  for (size_t i = n; i < vars_.size(); ++i) bytes_ -= Cost(vars_[i]);
  for (size_t i = vars_.size(); i < n; ++i) bytes_ += kRecordShare;
  vars_.resize(n);
  DropIndex();
  generation_ = n == 0 ? kEmptyGeneration : NewGeneration();
}

void TVarList::RenameArgument(TVar& var, const std::string& name) {
  bytes_ = bytes_ - 2 * var.name.size() + 2 * name.size();
  var.name = name;
  DropIndex();
  generation_ = NewGeneration();
}

void TVarList::EndArguments() {
  for (TVar& var : vars_) {
    bytes_ -= var.value.TextSize();
    var.value = Value();
  }
}

bool TVarList::Add(const TVar& var) {
  if (Exists(var.name)) return true;
  return AddMissing(TVar(var));
}

bool TVarList::AddMissing(TVar&& var, bool valid_name) {
  if (!valid_name && !IsValidVariableName(var.name)) return false;
  Append(std::move(var));
  return true;
}

void TVarList::TakeAll(TVarList& from) {
  if (this == &from) return;
  if (vars_.empty() && !open_frame_) {
    // Taken over whole. The storage is exchanged rather than moved: `from` (an interpreter's
    // list, filled again by the next run) keeps this list's empty storage and its capacity.
    if (!from.vars_.empty()) from.keeps_trail_ = true;  // emptied as Clear empties it
    vars_.swap(from.vars_);
    index_.swap(from.index_);
    arrays_.swap(from.arrays_);
    elements_.swap(from.elements_);
    std::swap(indexed_, from.indexed_);
    bytes_ = from.bytes_;
    generation_ = from.generation_;
    if (undo_) stamps_.assign(vars_.size(), 0);
    from.Clear();
    SyncAccount();
    return;
  }
  for (const TVar& var : from.vars_) Add(var);
  from.Clear();
}

bool TVarList::Store(const TVar& var) {
  int i = IndexOf(var.name);
  if (i < 0) return AddMissing(TVar(var));
  SetValue(i, var.value);
  return true;
}

bool TVarList::StoreExisting(const std::string& name, Value value) {
  int i = IndexOf(name);
  if (i < 0) return false;
  SetValue(i, std::move(value));
  return true;
}

const Value* TVarList::FindValue(const std::string& name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &vars_[i].value;
}

bool TVarList::FetchLocal(const std::string& name, TVar& out) const {
  int i = IndexOf(name);
  if (i < 0) return false;
  out = vars_[i];
  return true;
}

void TVarList::CopyTo(TVarList& other) const {
  for (const TVar& v : vars_) other.Add(v);
}

void TVarList::Remove(const std::string& name) {
  RemoveAt(IndexOf(name));
}

void TVarList::RemoveAt(int i) {
  if (i < 0) return;
  bytes_ -= Cost(vars_[i]);
  SyncAccount();
  if (open_frame_) {
    undo_->journal.push_back({UndoEntry::Kind::kRemove, i, stamps_[i]});
    undo_->bytes += Cost(vars_[i]);
    undo_->saved_records.push_back(std::move(vars_[i]));
  }
  vars_.erase(vars_.begin() + i);
  if (undo_) stamps_.erase(stamps_.begin() + i);
  Reindex();
}

}  // namespace oxa
