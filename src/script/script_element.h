#pragma once
// What the interpreter needs from a scene element: named values and the tree around it.
// The handle that ElementRef values carry is its game's to give (element_handles.h).

#include <cstdint>
#include <string>

#include "script/value.h"

namespace oxa {

class ElementHandles;

// What an element's class answers for one name, remembered by the script place that asks it:
// the names a class publishes are fixed, so the answer holds for every element of the class
// and is looked up again only when the place meets an element of another class.
struct ElementNameMemo {
  const void* owner = nullptr;  // the class that answered; null: not asked yet
  int slot = -1;                // its answer: the class's place of the name, -1: none
  // What every element answers for the name beyond its class (the reserved names), when
  // that is fixed by the name alone: kCommonUnknown until asked, kCommonNone for none.
  static constexpr int kCommonUnknown = -1;
  static constexpr int kCommonNone = -2;
  int common = kCommonUnknown;
};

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
  // The same for a name asked again and again at one script place, whose `memo` may keep
  // the class's part of the answer (elements without such a part need not override).
  virtual bool GetValueAt(const std::string& upper_name, ElementNameMemo& memo, Value& out) {
    (void)memo;
    return GetValue(upper_name, out);
  }
  virtual bool SetValueAt(const std::string& upper_name, ElementNameMemo& memo, const Value& v) {
    (void)memo;
    return SetValue(upper_name, v);
  }
  virtual ScriptElement* Parent() = 0;
  virtual ScriptElement* Root() = 0;
  virtual const std::string& Id() const = 0;
  virtual const char* ClassName() const = 0;

  // For callers that place a script call's parameters and RESULT once per call and remember,
  // per kind of element, the names a kind refuses. Elements of one kind (the same non-null
  // NameKind) answer SetValue alike for every name none of them owns (OwnsName: a variable
  // it keeps, a child of that Id), except for element references, and GetValue alike for
  // such names unless the name is one that follows the tree (PARENT, CHILDn...). Every name
  // SetValue takes is one GetValue answers. Null: no such promise, every store goes to
  // SetValue.
  virtual const void* NameKind() const { return nullptr; }
  virtual bool OwnsName(const std::string& /*upper_name*/) const { return true; }

 private:
  friend class ElementHandles;
  // Given by the game's registry on the first reference (ElementHandles::HandleOf).
  uint32_t handle_ = 0;
  ElementHandles* handles_ = nullptr;
};

}  // namespace oxa
