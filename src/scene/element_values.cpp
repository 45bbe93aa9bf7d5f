// The named values every element offers scripts: its variables, its
// published properties and its children by Id (the reserved names that
// come last are in reserved_names.cpp).
#include <charconv>

#include "platform/ascii_case.h"
#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/element_link.h"
#include "script/var_list.h"

namespace oxa {

namespace {

Value FromProp(PropType type, const PropValue& p) {
  if (IsStringType(type)) return Value::String(p.s);
  if (IsFloatType(type)) return Value::Float(static_cast<double>(p.f));
  if (p.i > INT32_MAX || p.i < INT32_MIN) return Value::Int64(p.i);
  return Value::Integer(static_cast<std::int32_t>(p.i));
}

// A string written to a number property is read as a decimal integer,
// 0 when it is not one.
std::int64_t DecimalOrZero(const std::string& s) {
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return (ec == std::errc() && p == s.data() + s.size()) ? v : 0;
}

PropValue ToProp(PropType type, const Value& v) {
  PropValue p;
  if (IsStringType(type)) {
    p.s = ToText(v);
  } else if (IsFloatType(type)) {
    double d = 0;
    if (!ToFloat(v, d)) d = 0;
    p.f = d;
  } else if (v.IsString()) {
    p.i = DecimalOrZero(v.Text());
  } else {
    std::int64_t i = 0;
    if (!ToInt64(v, i)) i = 0;
    p.i = i;
  }
  return p;
}

// A child's Id against a script name (upper case): the Id upper-cased, without a copy.
bool IdIs(const std::string& id, const std::string& upper_name) {
  if (id.size() != upper_name.size()) return false;
  for (size_t i = 0; i < id.size(); ++i)
    if (UpperAscii(id[i]) != upper_name[i]) return false;
  return true;
}

}  // namespace

TOxaElement* ElementOf(ScriptElement* e) {
  return e ? &static_cast<ElementLink*>(e)->Owner() : nullptr;
}
ElementHandles* HandlesOf(const TOxaElement& e) {
  return e.Root() != nullptr ? &e.Root()->Context().script.handles : nullptr;
}
TOxaElement* ElementOf(const Value& v, const TOxaElement& in) {
  const ElementHandles* handles = HandlesOf(in);
  return handles != nullptr ? ElementOf(handles->Find(v)) : nullptr;
}
Value RefOf(const TOxaElement* e) {
  ElementHandles* handles = e != nullptr ? HandlesOf(*e) : nullptr;
  return handles != nullptr ? handles->RefOf(e->Link()) : Value::ElementRef(0);
}

bool ElementLink::GetValue(const std::string& n, Value& out) {
  return owner_.GetValue(n, out);
}
bool ElementLink::SetValue(const std::string& n, const Value& v) {
  return owner_.SetValue(n, v);
}
bool ElementLink::GetValueAt(const std::string& n, ElementNameMemo& memo, Value& out) {
  return owner_.GetValue(n, out, &memo);
}
bool ElementLink::SetValueAt(const std::string& n, ElementNameMemo& memo, const Value& v) {
  return owner_.SetValue(n, v, &memo);
}
ScriptElement* ElementLink::Parent() {
  return owner_.Parent() ? &owner_.Parent()->Link() : nullptr;
}
ScriptElement* ElementLink::Root() {
  return owner_.Root() ? &owner_.Root()->Link() : nullptr;
}
const std::string& ElementLink::Id() const {
  return owner_.id;
}
const char* ElementLink::ClassName() const {
  return owner_.ClassName().data();
}
// The class's table: its properties and reserved names are what the element answers for
// beyond its own variables and children.
const void* ElementLink::NameKind() const {
  return &owner_.Class();
}
bool ElementLink::OwnsName(const std::string& n) const {
  if (owner_.variables && owner_.variables->IndexOf(n) >= 0) return true;
  for (const auto& c : owner_.Children())
    if (IdIs(c->id, n)) return true;
  return false;
}

TOxaElement* TOxaElement::ChildAt(int one_based) const {
  if (one_based < 1 || one_based > static_cast<int>(children_.size())) return nullptr;
  return children_[one_based - 1].get();
}

int TOxaElement::PropRow(const std::string& name, ElementNameMemo* memo) const {
  const TOxaClass& c = KnownClass();
  if (memo && memo->owner == &c) return memo->slot;
  const int row = c.FindProp(name);
  if (memo) *memo = {&c, row};
  return row;
}

bool TOxaElement::GetValue(const std::string& name, Value& out, ElementNameMemo* memo) {
  if (const Value* kept = variables ? variables->FindValue(name) : nullptr) {
    out = *kept;
    return true;
  }
  const int prop = PropRow(name, memo);
  if (prop >= 0) {
    const TOxaProp& row = KnownClass().props[prop];
    out = FromProp(row.type, row.get(*this));
    return true;
  }
  for (const auto& c : children_) {
    if (IdIs(c->id, name)) {
      out = RefOf(c.get());
      return true;
    }
  }
  return GetReservedValue(name, out, memo);
}

bool TOxaElement::SetValue(const std::string& name, const Value& in, ElementNameMemo* memo) {
  // A quoted String names a text of the game's language files; the text is stored instead.
  const int prop = PropRow(name, memo);
  const bool kept_any = variables && variables->Count() > 0;
  // A name the class has no property of, kept by nothing, is refused whatever the value
  // (but an element reference to CURSOR): the usual store of a new variable of a hook.
  if (prop < 0 && !kept_any && in.kind != ValueKind::kElementRef) return false;
  Value looked_up;
  const Value* chosen = &in;
  const std::string& quoted = in.Text();
  if (in.IsString() && !quoted.empty() && quoted.front() == '"' && quoted.size() >= 2) {
    const std::string text = root_->Context().files.LookupText(quoted.substr(1, quoted.size() - 2));
    if (!text.empty()) {
      looked_up = Value::String(text);
      chosen = &looked_up;
    }
  }
  const Value& v = *chosen;
  if (kept_any) {
    const int kept = variables->IndexOf(name);
    if (kept >= 0) {
      variables->SetValue(kept, v);
      return true;
    }
  }
  if (prop < 0) {
    if (v.kind == ValueKind::kElementRef && name == "CURSOR") {
      root_->globals.cursor = ElementOf(v, *root_);
      return true;
    }
    return false;
  }
  SetPropAt(prop, ToProp(KnownClass().props[prop].type, v));
  return true;
}

}  // namespace oxa
