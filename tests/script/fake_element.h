#pragma once
// A minimal scene element for interpreter tests: named values in a map, children by Id.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/element_handles.h"
#include "script/script_element.h"

namespace oxa::test {

class FakeElement : public ScriptElement {
 public:
  // A root of the game whose references `handles` gives (the interpreter's).
  FakeElement(std::string id, ElementHandles& handles) : id_(std::move(id)), handles_(handles) {}
  FakeElement(std::string id, FakeElement* parent)
      : id_(std::move(id)), parent_(parent), handles_(parent->handles_) {}

  FakeElement* AddChild(const std::string& id) {
    children_.push_back(std::make_unique<FakeElement>(id, this));
    return children_.back().get();
  }
  Value Ref() { return handles_.RefOf(*this); }

  // Known names accept writes; unknown names are refused, like unknown properties.
  std::map<std::string, Value> values;

  bool GetValue(const std::string& name, Value& out) override {
    auto it = values.find(name);
    if (it != values.end()) {
      out = it->second;
      return true;
    }
    for (auto& c : children_)
      if (c->id_ == name) {
        out = c->Ref();
        return true;
      }
    if (name == "SELF") return (out = Ref(), true);
    if (name == "PARENT" && parent_) return (out = parent_->Ref(), true);
    if (name == "OXADB") return (out = handles_.RefOf(*Root()), true);
    return false;
  }
  bool SetValue(const std::string& name, const Value& v) override {
    auto it = values.find(name);
    if (it == values.end()) return false;
    it->second = v;
    return true;
  }
  ScriptElement* Parent() override { return parent_; }
  ScriptElement* Root() override {
    FakeElement* e = this;
    while (e->parent_) e = e->parent_;
    return e;
  }
  const std::string& Id() const override { return id_; }
  const char* ClassName() const override { return "TOxaImage"; }
  // Null unless a harness names one: then the element promises, as a scene element does,
  // that its `values` keep their names (a refused name stays refused), and only its
  // children are its own names.
  const void* kind = nullptr;
  const void* NameKind() const override { return kind; }
  bool OwnsName(const std::string& name) const override {
    for (const auto& c : children_)
      if (c->id_ == name) return true;
    return false;
  }

 private:
  std::string id_;
  FakeElement* parent_ = nullptr;
  ElementHandles& handles_;
  std::vector<std::unique_ptr<FakeElement>> children_;
};

}  // namespace oxa::test
