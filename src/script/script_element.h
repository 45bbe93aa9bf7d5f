#pragma once
// What the interpreter needs from a scene element: named values, the tree around it, and
// the handle that ElementRef values carry.

#include <cstdint>
#include <string>

#include "script/value.h"

namespace oxa {

class ScriptElement {
 public:
  ScriptElement();
  virtual ~ScriptElement();
  ScriptElement(const ScriptElement&) = delete;
  ScriptElement& operator=(const ScriptElement&) = delete;

  // Names arrive upper case. GetValue answers false for unknown names, SetValue for
  // names or values it does not accept.
  virtual bool GetValue(const std::string& upper_name, Value& out) = 0;
  virtual bool SetValue(const std::string& upper_name, const Value& v) = 0;
  virtual ScriptElement* Parent() = 0;
  virtual ScriptElement* Root() = 0;
  virtual const std::string& Id() const = 0;
  virtual const char* ClassName() const = 0;

  // Non-zero and never reused, so a stale reference can only ever miss.
  uint32_t Handle() const { return handle_; }
  Value Ref() const { return Value::ElementRef(handle_); }

  // The live element of a handle, or null for 0, an unknown or a freed element.
  static ScriptElement* FromHandle(uint32_t handle);
  static ScriptElement* FromValue(const Value& v);

 private:
  uint32_t handle_;
};

}  // namespace oxa
