/*
 * Keeps one prepared program per script text, checked against the last entry first and then in a
 * map keyed by views into each entry's own text; the least recently used entries go so that the
 * cache stays within its count and byte bounds.
 */
#include "script/program_cache.h"

namespace oxa {

std::shared_ptr<ScriptProgram> ProgramCache::Get(const std::string& text) {
  if (last_ && last_->text == text) {
    last_->last_use = ++clock_;
    return last_;
  }
  auto it = programs_.find(text);
  if (it != programs_.end()) {
    it->second->last_use = ++clock_;
    last_ = it->second;
    return it->second;
  }
  // Evicts until the new text fits, but an empty map stops the loop, so a single text over
  // kMaxBytes is still kept.
  while (!programs_.empty() &&
         (programs_.size() >= kMaxPrograms || bytes_ + text.size() > kMaxBytes))
    EvictOne();
  auto program = std::make_shared<ScriptProgram>();
  program->text = text;
  program->last_use = ++clock_;
  bytes_ += text.size();
  programs_.emplace(std::string_view(program->text), program);
  last_ = program;
  return program;
}

void ProgramCache::EvictOne() {
  auto oldest = programs_.begin();
  for (auto it = programs_.begin(); it != programs_.end(); ++it)
    if (it->second->last_use < oldest->second->last_use) oldest = it;
  bytes_ -= oldest->second->text.size();
  if (oldest->second == last_) last_.reset();
  programs_.erase(oldest);
}

void ProgramCache::Clear() {
  programs_.clear();
  last_.reset();
  bytes_ = 0;
}

}  // namespace oxa
