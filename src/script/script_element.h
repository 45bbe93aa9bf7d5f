#pragma once
// What the interpreter needs from a scene element: named values and the tree around it.
// The handle that ElementRef values carry is its game's to give (element_handles.h).

#include <cstdint>
#include <string>

#include "script/value.h"

namespace oxa {

class ElementHandles;

class ScriptElement {
 public:
  ScriptElement() = default;
  // Leaves the registry that gave it a handle.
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

 private:
  friend class ElementHandles;
  // Given by the game's registry on the first reference (ElementHandles::HandleOf).
  uint32_t handle_ = 0;
  ElementHandles* handles_ = nullptr;
};

}  // namespace oxa
