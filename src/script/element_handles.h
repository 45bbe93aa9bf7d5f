#pragma once
// The numbers one game's ElementRef values carry. An element is given its handle the first
// time a reference to it is made, in the registry of its game, and leaves the registry when
// it goes; handles are never reused within a game, so a stale reference can only ever miss,
// and a registry resolves only its own game's elements.

#include <cstdint>
#include <unordered_map>

#include "script/value.h"

namespace oxa {

class ScriptElement;

class ElementHandles {
 public:
  ElementHandles() = default;
  ElementHandles(const ElementHandles&) = delete;
  ElementHandles& operator=(const ElementHandles&) = delete;
  // Elements still registered forget the registry: they may outlive it.
  ~ElementHandles();

  // The element's handle here, given on first use (an element given one by another
  // registry moves here). Non-zero; after 2^32 - 1 handles later elements get 0, which
  // never resolves, rather than a reused number.
  uint32_t HandleOf(ScriptElement& e);
  Value RefOf(ScriptElement& e) { return Value::ElementRef(HandleOf(e)); }
  // The live element of a handle, or null for 0, an unknown handle or a freed element.
  ScriptElement* Find(uint32_t handle) const;
  ScriptElement* Find(const Value& v) const;

 private:
  friend class ScriptElement;
  void Forget(uint32_t handle) { live_.erase(handle); }

  std::unordered_map<uint32_t, ScriptElement*> live_;
  uint32_t next_ = 1;
};

}  // namespace oxa
