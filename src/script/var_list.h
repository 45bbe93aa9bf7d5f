#pragma once
// Named script values and ordered lists of them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/generation.h"
#include "script/script_element.h"
#include "script/value.h"

namespace oxa {

struct TVar {
  std::string name;
  Value value;
};

// What the list answered for one name at one generation (the same names in the same places).
struct VarAnswer {
  uint64_t generation = 0;
  int index = -1;
  bool has_array = false;
  int array = -1;  // the name's element table as an array name, or -1
};

// What a reading or writing site in a script last learned about one name: its answer stays
// valid while the list keeps that generation.
struct VarSite : VarAnswer {
  // The current element's answer for the name when it is no variable (any generation).
  ElementNameMemo element;
  // The answer before the last one: a place that sees the list in two shapes by turns (a
  // hook whose runs add a name only now and then) learns each once.
  VarAnswer other;
};

// What an append of one name gave: appended to a list of generation `from`, the list has
// generation `to`. A list's generation stands for its names and places, so the same name
// appended to any list of generation `from` may take `to` again (TVarList::AppendRemembered).
struct AppendMemo {
  uint64_t from = 0, to = 0;
};

// Non-empty, first character a name character other than a digit, further name characters,
// then an optional index part "[" digits, "-", "," "]" with "]" only as the last character.
bool IsValidVariableName(const std::string& name);
bool IsNameChar(unsigned char c);
// Byte-for-byte equality. Script names are a few bytes long: a plain loop beats a library
// call for them.
inline bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// What the variable lists kept beyond a run (the elements' exInit variables) hold together,
// and their bound: without it many elements could each keep one interpreter's budget. A run
// that finds the account over its bound ends with "Variables too large", as one past its
// own budget does.
struct VariableAccount {
  size_t bytes = 0;
  size_t budget = 256u << 20;
  bool Over() const { return bytes > budget; }
};

// For an element name "NAME[n]" whose "[" is at `open`: n, when written as plain decimal
// (no sign, no leading zero, at most 9 digits) - the names an integer index spells.
bool ElementNumber(const std::string& name, size_t open, size_t& n);

class TVarList {
 public:
  TVarList() = default;
  // Copies and moves carry names and values; the frames and their logs stay with the list.
  TVarList(const TVarList& other);
  TVarList& operator=(const TVarList& other);
  TVarList(TVarList&& other) noexcept;
  TVarList& operator=(TVarList&& other) noexcept;
  ~TVarList();

  // From now on the list's Bytes() (without undo frames) count in `account` too, until the
  // list goes. A copy or a moved-from list is not counted.
  void ChargeTo(std::shared_ptr<VariableAccount> account);

  void Clear();
  bool Exists(const std::string& name) const { return IndexOf(name) >= 0; }
  int IndexOf(const std::string& name) const;
  int Count() const { return static_cast<int>(vars_.size()); }
  const TVar& At(int i) const { return vars_[i]; }
  // Replaces a record's value; while an undo frame is open the old value is logged first.
  void SetValue(int i, Value value) {
    Touch(i);
    Value& slot = vars_[i].value;
    if (!slot.HasText() && !value.HasText()) {
      // Number over number, the usual store in a loop: no text, so no byte count moves.
      slot = std::move(value);
      return;
    }
    bytes_ = bytes_ - slot.TextSize() + value.TextSize();
    slot = std::move(value);
    SyncAccount();
  }
  // SetValue of a number given as its kind and bits (a Float's too): the usual store of a
  // loop, without a Value in between.
  void SetNumber(int i, ValueKind kind, int64_t bits) {
    Touch(i);
    Value& slot = vars_[i].value;
    if (slot.HasText()) {
      bytes_ -= slot.TextSize();
      slot.SetOrdinal(kind, bits);
      SyncAccount();
      return;
    }
    slot.SetOrdinal(kind, bits);
  }
  // Moves the value out of record i, leaving it Empty: a call's parameter list hands its
  // final values back to the caller's variables this way instead of copying long strings.
  Value TakeValue(int i) {
    Touch(i);
    Value taken;
    std::swap(taken, vars_[i].value);
    bytes_ -= taken.TextSize();
    SyncAccount();
    return taken;
  }
  const std::vector<TVar>& Items() const { return vars_; }
  // True when some variable is named "NAME[...]" (an element of the array NAME).
  bool HasArray(const std::string& name) const;

  // Set-if-missing; fails for an invalid name. (The interpreter's assignments also try the
  // dotted path through the current element first: TPasCalc::StoreVariable.)
  bool Add(const TVar& var);
  // Add of every record of `from`, in order, leaving `from` empty. A list's names are
  // unique and valid, so into an empty list every record goes: then they are taken over
  // whole, with their name index and generation, instead of one by one.
  void TakeAll(TVarList& from);
  // Assignment: existing variable, else Add.
  bool Store(const TVar& var);
  bool StoreExisting(const std::string& name, Value value);
  // Appends a name the caller has just found missing from the list (false for an invalid
  // name, unless the caller has checked it: `valid_name`).
  bool AddMissing(TVar&& var, bool valid_name = false);
  // AddMissing of a valid name that a caller always appends through `memo`: the generation
  // after it is the one remembered for the list's generation, without the trail's search.
  void AppendRemembered(TVar&& var, AppendMemo& memo) {
    if (memo.from != generation_) memo = {generation_, NewGeneration()};
    AppendWith(std::move(var), memo.to);
  }
  // The local variable's value without a copy, or null.
  const Value* FindValue(const std::string& name) const;

  // What the list holds, for the interpreter's budget: the bytes of every name and string,
  // a fixed share per record, and the same for the old contents its undo frames keep.
  size_t Bytes() const { return bytes_ + (undo_ ? undo_->bytes : 0); }

  // Changes whenever a name is added, removed or moved; a copy shares the generation of
  // its source, as it holds the same names. Values may change under one generation.
  uint64_t Generation() const { return generation_; }
  // IndexOf and HasArray of `name`, remembered in `site` for the current generation.
  int IndexAt(const std::string& name, VarSite& site) const {
    if (site.generation != generation_) Recall(name, site);
    return site.index;
  }
  bool HasArrayAt(const std::string& name, VarSite& site) const {
    if (site.generation != generation_) Recall(name, site);
    return site.has_array;
  }
  // The element "NAME[n]" of the array `name` through its element table, without building
  // the element's name; null when `name` is itself a variable or the table does not know
  // the element (then the general lookup by name decides).
  const Value* ElementAt(const std::string& name, VarSite& site, int32_t n) const {
    const int slot = ElementSlot(name, site, n);
    return slot < 0 ? nullptr : &vars_[slot].value;
  }
  // The same for writing (logged as SetValue is): false, and `value` untouched, when the
  // table does not know the element.
  bool SetElementAt(const std::string& name, VarSite& site, int32_t n, Value& value) {
    const int slot = ElementSlot(name, site, n);
    if (slot < 0) return false;
    SetValue(slot, std::move(value));
    return true;
  }
  bool FetchLocal(const std::string& name, TVar& out) const;
  void CopyTo(TVarList& other) const;
  void Remove(const std::string& name);
  void RemoveAt(int i);  // no change for -1

  // Appends without any check, so names may repeat. Registered calls' argument lists, which
  // share the names "VAR" and "VALUE", now rewrite their records in place (BeginArguments
  // below); the tests still build lists of repeated names with it.
  void Push(TVar var);
  // A registered call's argument list, kept from call to call at its nesting depth: it is
  // never searched by name, framed or charged to an account, so its records are rewritten
  // in place instead of appended. BeginArguments sets the record count; SetArgument gives
  // record i its name (copied only when it differs: "VAR" and "VALUE" differ in length)
  // and its value; EndArguments lets go of the values, so no argument outlives its call,
  // and keeps the records for the next call.
  void BeginArguments(int count);
  void SetArgument(int i, const std::string& name, Value value) {
    TVar& var = vars_[i];
    if (var.name.size() != name.size() || !SameName(var.name, name)) RenameArgument(var, name);
    bytes_ = bytes_ - var.value.TextSize() + value.TextSize();
    var.value = std::move(value);
  }
  void EndArguments();
  void Reserve(size_t records) { vars_.reserve(records); }

  // Undo frames. A script call sees and may change its caller's variables, and on return
  // the caller gets back exactly the names and values it had. Instead of copying the whole
  // list per call, a frame logs what changes while it is open: a value's old contents on its
  // first write in the frame, each append, each removal, and a whole copy only before
  // wholesale changes (Clear, assignment). Closing with `undo` replays the log backwards and
  // gives the list back its generation of the moment of opening, so remembered lookups made
  // for the caller stay valid. Closing without undo keeps the changes; an enclosing frame
  // still undoes them.
  void OpenFrame() {
    if (!undo_) MakeUndoLog();
    open_frame_ = undo_->next_frame_id++;
    undo_->frames.push_back({undo_->journal.size(), vars_.size(), generation_, open_frame_});
  }
  void CloseFrame(bool undo);
  bool InFrame() const { return open_frame_ != 0; }
  // A record that stands for "not set yet" in the open frame (a function's RESULT): from
  // its next write on, Written tells that one came. An undo that takes the write back makes
  // it unwritten again.
  void MarkUnwritten(int i) {
    if (open_frame_) stamps_[i] = open_frame_ | kUnwritten;
  }
  bool Written(int i) const { return !undo_ || (stamps_[i] & kUnwritten) == 0; }

 private:
  // Short lists (small hooks) are searched in order; longer ones keep a
  // name index so that loops over many variables and arrays do not slow down with their
  // count. Names are never changed in place, so the index only follows appends and removals.
  // It is built once lookups by name have scanned the list a few times over, not when the
  // list grows: a hook that fills twenty-odd names, mostly with remembered lookups, then
  // hands them to its element, searches by name a few times a run, and a scan of its short
  // list costs much less than building the index (measured: a build of a 25-name list costs
  // some sixty scans of it). Each scan adds the list's length, so scanning costs at most
  // about what the index would have, and long lists (arrays) get theirs after a few dozen
  // lookups.
  static constexpr size_t kIndexFrom = 16;
  static constexpr size_t kScansBeforeIndex = 32;

  // One logged change. A written value's old contents travel with its entry; those of the
  // rarer changes live on the stacks beside the log: a removed record on saved_records, a
  // whole list on snapshots (each taken back in reverse order). Appends are not logged:
  // they only ever go to the end, so once the other changes are replayed the records a
  // frame appended are the ones past its opening size, and are cut off together.
  struct UndoEntry {
    enum class Kind : uint8_t { kWrite, kRemove, kSnapshot };
    Kind kind;
    int index;       // kWrite, kRemove: the position
    uint64_t stamp;  // kWrite, kRemove: the record's stamp before the change
    Value value = Value();  // kWrite: the old value
  };
  struct Snapshot {
    std::vector<TVar> vars;
    std::vector<uint64_t> stamps;
    size_t bytes;
  };
  struct Frame {
    size_t mark;  // journal size at opening
    size_t size;  // record count at opening
    uint64_t generation;
    uint64_t id;
  };
  // Made on the first frame, so that the many short-lived lists (parameter lists) stay light.
  struct UndoLog {
    std::vector<Frame> frames;
    std::vector<UndoEntry> journal;
    std::vector<TVar> saved_records;
    std::vector<Snapshot> snapshots;
    uint64_t next_frame_id = 1;
    size_t bytes = 0;  // Bytes() of the saved values, records and snapshots
  };
  void MakeUndoLog();
  // Remembered generations of appends: the same name appended at the same place to a list of
  // the same generation gets the same generation again. So a call's body keeps its remembered
  // lookups (its parameters, RESULT) from call to call, and a hook those of an emptied list
  // from run to run. Two per place, so that two calls alternating at one depth both keep
  // theirs; only for the first places (a longer list re-learns, as it did before).
  struct Step {
    uint64_t from = 0, to = 0;
    std::string name;
  };
  static constexpr size_t kTrailPlaces = 256;
  // Beside a frame's id in a record's stamp: the record is the frame's, but not yet written
  // (MarkUnwritten). Frame ids stay far below it.
  static constexpr uint64_t kUnwritten = uint64_t{1} << 63;

  // A record's share of Bytes(): its texts and a fixed part for the record itself and its
  // index entries.
  // The fixed part is the record's size before values shared their text; kept, so that the
  // budget ends runs where it always has.
  static constexpr size_t kRecordShare = 88;
  static size_t Cost(const TVar& v) {
    return kRecordShare + 2 * v.name.size() + v.value.TextSize();
  }

  // Brings the account, if the list has one, to what the list holds now.
  void SyncAccount() {
    if (!account_) return;
    account_->bytes = account_->bytes - charged_ + bytes_;
    charged_ = bytes_;
  }
  void Touch(int i) {
    if (open_frame_ != 0 && stamps_[i] != open_frame_) LogWrite(i);
  }
  void LogWrite(int i) {
    if (stamps_[i] == (open_frame_ | kUnwritten)) {
      // Its old contents are the frame's own: nothing to keep for the undo.
      stamps_[i] = open_frame_;
      return;
    }
    undo_->bytes += vars_[i].value.TextSize();
    undo_->journal.push_back({UndoEntry::Kind::kWrite, i, stamps_[i], vars_[i].value});
    stamps_[i] = open_frame_;
  }
  // Logs the whole list before a wholesale change while a frame is open.
  void LogSnapshot();
  void UndoTo(size_t mark, size_t size);
  void UnindexLast();
  uint64_t GenerationAfterAppend(const std::string& name);
  int ElementSlot(const std::string& name, VarSite& site, int32_t n) const {
    if (!indexed_ && vars_.size() >= kIndexFrom) {
      // The element tables are part of the index, and an array read or written by number is
      // what they are for (arrays are the long lists): built now, and the place learned anew.
      BuildIndex();
      Learn(name, site);
    } else if (site.generation != generation_) {
      Recall(name, site);
    }
    if (site.index >= 0 || site.array < 0) return -1;
    if (!indexed_ || static_cast<size_t>(site.array) >= elements_.size()) return -1;
    const std::vector<int>& slots = elements_[site.array].slots;
    if (n < 0 || static_cast<size_t>(n) >= slots.size()) return -1;
    return slots[n];
  }

  void Append(TVar&& var);
  void AppendWith(TVar&& var, uint64_t generation);
  void RenameArgument(TVar& var, const std::string& name);
  // After names moved: a new generation, and the index built again when next needed.
  void Reindex();
  // Before a lookup by name: the index of a list long enough to keep one, built once
  // scanning has cost enough. True when the index is there.
  bool NeedIndex() const {
    if (indexed_) return true;
    if (vars_.size() < kIndexFrom) return false;
    scanned_ += vars_.size();
    if (scanned_ < kScansBeforeIndex * vars_.size()) return false;
    BuildIndex();
    return true;
  }
  void BuildIndex() const;
  void DropIndex();
  void Learn(const std::string& name, VarSite& site) const;
  // Learn for a place whose answer is for another generation: the answer before it is taken
  // when it is for this one.
  void Recall(const std::string& name, VarSite& site) const;
  void NoteElement(const std::string& name, int position) const;

  // The elements of one array name: their count, and for names "NAME[n]" written as plain
  // decimal n the first position of each, indexed by n. The table stays within a few times
  // the element count, so a sparse array falls back to the lookup by name instead of
  // allocating for its largest index.
  struct ArrayElements {
    int count = 0;
    std::vector<int> slots;  // -1: no such element
  };

  std::vector<TVar> vars_;
  size_t bytes_ = 0;  // Cost of every record
  std::shared_ptr<VariableAccount> account_;  // shared: a kept list may outlive its keeper
  size_t charged_ = 0;  // what account_ holds for this list
  // The name index (while indexed_): built lazily by const lookups, hence mutable.
  mutable bool indexed_ = false;
  mutable size_t scanned_ = 0;  // records scanned by lookups since the index went
  mutable std::unordered_map<std::string, int> index_;   // first position of each name
  mutable std::unordered_map<std::string, int> arrays_;  // array name -> place in elements_
  mutable std::vector<ArrayElements> elements_;
  uint64_t generation_ = kEmptyGeneration;
  // Kept once a frame has been opened or the list emptied when full: lists that are filled
  // again and again. The many short-lived lists (parameter lists) keep none.
  std::vector<std::array<Step, 2>> trail_;
  bool keeps_trail_ = false;
  // Kept once a frame has been opened: per record, the id of the frame that last logged or
  // appended it (0: none). Ids are never reused within a list; records taken from another
  // list get 0.
  std::vector<uint64_t> stamps_;
  std::unique_ptr<UndoLog> undo_;
  uint64_t open_frame_ = 0;  // id of the innermost open frame, 0: none
};

}  // namespace oxa
