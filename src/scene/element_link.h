// The face an element shows the script interpreter: named values and the
// tree around it; its game gives it the handle that references carry. Each
// element owns one; the link forwards to the element.
#pragma once

#include "script/script_element.h"

namespace oxa {

class TOxaElement;

class ElementLink : public ScriptElement {
 public:
  explicit ElementLink(TOxaElement& owner) : owner_(owner) {}
  bool GetValue(const std::string& upper_name, Value& out) override;
  bool SetValue(const std::string& upper_name, const Value& v) override;
  bool GetValueAt(const std::string& upper_name, ElementNameMemo& memo, Value& out) override;
  bool SetValueAt(const std::string& upper_name, ElementNameMemo& memo, const Value& v) override;
  ScriptElement* Parent() override;
  ScriptElement* Root() override;
  const std::string& Id() const override;
  const char* ClassName() const override;
  const void* NameKind() const override;
  bool OwnsName(const std::string& upper_name) const override;
  TOxaElement& Owner() const { return owner_; }

 private:
  TOxaElement& owner_;
};

class ElementHandles;

// The handles of the game an element belongs to (its root's context); null outside any tree.
ElementHandles* HandlesOf(const TOxaElement& e);
// The element behind a script value in the game of `in` (any element of that game), or null
// when it denotes none alive there.
TOxaElement* ElementOf(const Value& v, const TOxaElement& in);
TOxaElement* ElementOf(ScriptElement* e);
// A reference to the element in its game; ElementRef(0) for none or one outside any tree.
Value RefOf(const TOxaElement* e);

}  // namespace oxa
