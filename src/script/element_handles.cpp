/*
 * Gives script elements handles on first reference and resolves them through live_. Each element
 * keeps handles_ and handle_ pointing back; HandleOf moves these, and the destructor clears them.
 */
#include "script/element_handles.h"

#include "script/script_element.h"

namespace oxa {

ElementHandles::~ElementHandles() {
  for (auto& [handle, element] : live_) element->handles_ = nullptr;
}

uint32_t ElementHandles::HandleOf(ScriptElement& e) {
  if (e.handles_ == this) return e.handle_;
  if (e.handles_ != nullptr) e.handles_->Forget(e.handle_);
  e.handles_ = nullptr;
  e.handle_ = 0;
  // Once next_ has wrapped to 0 it stays 0, so no number is ever handed out twice.
  if (next_ == 0) return 0;
  e.handle_ = next_++;
  e.handles_ = this;
  live_[e.handle_] = &e;
  return e.handle_;
}

ScriptElement* ElementHandles::Find(uint32_t handle) const {
  if (handle == 0) return nullptr;
  auto it = live_.find(handle);
  return it == live_.end() ? nullptr : it->second;
}

ScriptElement* ElementHandles::Find(const Value& v) const {
  if (v.kind != ValueKind::kElementRef) return nullptr;
  return Find(static_cast<uint32_t>(v.i));
}

}  // namespace oxa
