// The face an element shows the script interpreter: named values, the tree
// around it and the handle that element references carry. Each element
// owns one; the link forwards to the element.
#pragma once

#include "script/script_element.h"

namespace oxa {

class TOxaElement;

class ElementLink : public ScriptElement {
 public:
  explicit ElementLink(TOxaElement& owner) : owner_(owner) {}
  bool GetValue(const std::string& upper_name, Value& out) override;
  bool SetValue(const std::string& upper_name, const Value& v) override;
  ScriptElement* Parent() override;
  ScriptElement* Root() override;
  const std::string& Id() const override;
  const char* ClassName() const override;
  TOxaElement& Owner() const { return owner_; }

 private:
  TOxaElement& owner_;
};

// The element behind a script value, or null when it denotes none alive.
TOxaElement* ElementOf(const Value& v);
TOxaElement* ElementOf(ScriptElement* e);
Value RefOf(const TOxaElement* e);

}  // namespace oxa
