// Scripted input queued by tick: events are handed out in file order right
// before the tick they name.
#pragma once

#include <algorithm>
#include <vector>

#include "shell/events_file.h"

namespace oxa {

class EventScript {
 public:
  explicit EventScript(std::vector<ScriptedEvent> events) : events_(std::move(events)) {
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.tick < b.tick; });
  }
  // Calls handle for every event of this tick (and any earlier ones not yet
  // handed out).
  template <class F>
  void Deliver(std::int64_t tick, F&& handle) {
    while (next_ < events_.size() && events_[next_].tick <= tick) handle(events_[next_++]);
  }

 private:
  std::vector<ScriptedEvent> events_;
  size_t next_ = 0;
};

}  // namespace oxa
