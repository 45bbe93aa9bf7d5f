#include "script/script_element.h"

#include <unordered_map>

namespace oxa {

namespace {

struct HandleRegistry {
  std::unordered_map<uint32_t, ScriptElement*> live;
  uint32_t next = 1;
};

HandleRegistry& Registry() {
  static HandleRegistry registry;
  return registry;
}

}  // namespace

ScriptElement::ScriptElement() {
  HandleRegistry& r = Registry();
  // After 2^32 - 1 elements the counter stops; later elements get handle 0, which never
  // resolves, rather than a reused number.
  handle_ = r.next;
  if (r.next != 0) {
    ++r.next;
    r.live[handle_] = this;
  }
}

ScriptElement::~ScriptElement() {
  if (handle_ != 0) Registry().live.erase(handle_);
}

ScriptElement* ScriptElement::FromHandle(uint32_t handle) {
  if (handle == 0) return nullptr;
  HandleRegistry& r = Registry();
  auto it = r.live.find(handle);
  return it == r.live.end() ? nullptr : it->second;
}

ScriptElement* ScriptElement::FromValue(const Value& v) {
  if (v.kind != ValueKind::kElementRef) return nullptr;
  return FromHandle(static_cast<uint32_t>(v.i));
}

}  // namespace oxa
