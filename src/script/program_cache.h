#pragma once
// Prepared texts an interpreter has run, each with its read form, so that running the same
// hook again neither installs its procedures nor cuts its statements again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "script/proc_list.h"
#include "script/script_nodes.h"

namespace oxa {

struct ScriptProgram {
  std::string text;  // own copy: the running hook may replace the very text it runs
  // Set once the declarations installed without error (installing is the same every time).
  bool declared = false;
  size_t main_start = 0;
  TProcList procs;
  std::unique_ptr<SeqNode> main;  // read on the first run
  uint64_t last_use = 0;
};

class ProgramCache {
 public:
  // The entry of `text`, made when missing. Shared: a run keeps its entry even when a
  // nested run pushes it out of the cache.
  std::shared_ptr<ScriptProgram> Get(const std::string& text);
  void Clear();

 private:
  // Bounds on what one interpreter keeps (a game has a few hundred hooks, mostly short);
  // the least recently run text goes first.
  static constexpr size_t kMaxPrograms = 512;
  static constexpr size_t kMaxBytes = 4u << 20;

  void EvictOne();
  // The entry last asked for: a hook run again and again is found by one comparison of its
  // text instead of a hash of it and a comparison.
  std::shared_ptr<ScriptProgram> last_;
  std::unordered_map<std::string_view, std::shared_ptr<ScriptProgram>> programs_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
};

}  // namespace oxa
