// Undo frames of a variable list: the log of one script call's changes and its replay.
#include <memory>
#include <utility>

#include "script/var_list.h"

namespace oxa {

void TVarList::MakeUndoLog() {
  undo_ = std::make_unique<UndoLog>();
  stamps_.assign(vars_.size(), 0);
  // A list with frames is filled again and again (an interpreter's): its appends keep
  // their generations.
  keeps_trail_ = true;
}

void TVarList::CloseFrame(bool undo) {
  if (!open_frame_) return;
  UndoLog& log = *undo_;
  const Frame frame = log.frames.back();
  log.frames.pop_back();
  open_frame_ = log.frames.empty() ? 0 : log.frames.back().id;
  if (undo) {
    UndoTo(frame.mark, frame.size);
    generation_ = frame.generation;  // the names are those of the opening again
  }
  if (!open_frame_) {
    // Nothing can be undone any more; values kept in the log are released.
    log.journal.clear();
    log.saved_records.clear();
    log.snapshots.clear();
    log.bytes = 0;
  }
}

void TVarList::LogSnapshot() {
  if (!open_frame_) return;
  undo_->journal.push_back({UndoEntry::Kind::kSnapshot, 0, 0});
  undo_->snapshots.push_back({vars_, stamps_, bytes_});
  undo_->bytes += bytes_;
}

void TVarList::UndoTo(size_t mark, size_t size) {
  UndoLog& log = *undo_;
  bool relayout = false;
  while (log.journal.size() > mark) {
    UndoEntry& e = log.journal.back();
    switch (e.kind) {
      case UndoEntry::Kind::kWrite: {
        Value& slot = vars_[e.index].value;
        if (slot.HasText() || e.value.HasText()) {
          const size_t saved = e.value.TextSize();
          bytes_ = bytes_ - slot.TextSize() + saved;
          log.bytes -= saved;
        }
        slot = std::move(e.value);
        stamps_[e.index] = e.stamp;
        break;
      }
      case UndoEntry::Kind::kRemove:
        bytes_ += Cost(log.saved_records.back());
        log.bytes -= Cost(log.saved_records.back());
        vars_.insert(vars_.begin() + e.index, std::move(log.saved_records.back()));
        log.saved_records.pop_back();
        stamps_.insert(stamps_.begin() + e.index, e.stamp);
        relayout = true;
        break;
      case UndoEntry::Kind::kSnapshot:
        bytes_ = log.snapshots.back().bytes;
        log.bytes -= bytes_;
        vars_ = std::move(log.snapshots.back().vars);
        stamps_ = std::move(log.snapshots.back().stamps);
        log.snapshots.pop_back();
        relayout = true;
        break;
    }
    log.journal.pop_back();
  }
  // What is left past the opening size is what the frame (and frames inside it) appended.
  while (vars_.size() > size) {
    if (!relayout && indexed_) UnindexLast();
    bytes_ -= Cost(vars_.back());
    vars_.pop_back();
    stamps_.pop_back();
  }
  SyncAccount();
  if (relayout) Reindex();
}

// Takes the last record out of the name index and its array's element table before it is
// truncated. Below the indexing size the index is not used; it is dropped at the crossing so
// that a later lookup on a longer list builds it again.
void TVarList::UnindexLast() {
  if (!indexed_) return;
  if (vars_.size() == kIndexFrom) {
    DropIndex();
    return;
  }
  const std::string& name = vars_.back().name;
  const int position = static_cast<int>(vars_.size() - 1);
  auto found = index_.find(name);
  if (found != index_.end() && found->second == position) index_.erase(found);
  const size_t open = name.find('[');
  if (open == std::string::npos) return;
  auto array = arrays_.find(name.substr(0, open));
  if (array == arrays_.end()) return;
  ArrayElements& elements = elements_[array->second];
  --elements.count;
  size_t n;
  if (ElementNumber(name, open, n) && n < elements.slots.size() && elements.slots[n] == position)
    elements.slots[n] = -1;
}

uint64_t TVarList::GenerationAfterAppend(const std::string& name) {
  const size_t place = vars_.size();
  if (!keeps_trail_ || place >= kTrailPlaces) return NewGeneration();
  if (trail_.size() <= place) trail_.resize(place + 1);
  std::array<Step, 2>& steps = trail_[place];
  for (const Step& step : steps)
    if (step.from == generation_ && SameName(step.name, name)) return step.to;
  steps[1] = std::move(steps[0]);
  steps[0] = {generation_, NewGeneration(), name};
  return steps[0].to;
}

}  // namespace oxa
