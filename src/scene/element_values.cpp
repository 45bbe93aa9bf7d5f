// The named values every element offers scripts: its variables, its
// published properties, its children by Id and the reserved names.
#include <charconv>

#include "media/image_manager.h"
#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/element_link.h"
#include "scene/services.h"
#include "scene/text.h"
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
    p.i = DecimalOrZero(v.s);
  } else {
    std::int64_t i = 0;
    if (!ToInt64(v, i)) i = 0;
    p.i = i;
  }
  return p;
}

bool ParseIndex(std::string_view text, int& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

int ParentPosition(const TOxaElement& e) {
  const TOxaElement* parent = e.Parent();
  int pos = 1;
  for (const auto& c : parent->Children()) {
    if (c.get() == &e) return pos;
    ++pos;
  }
  return 0;
}

}  // namespace

TOxaElement* ElementOf(ScriptElement* e) {
  return e ? &static_cast<ElementLink*>(e)->Owner() : nullptr;
}
TOxaElement* ElementOf(const Value& v) { return ElementOf(ScriptElement::FromValue(v)); }
Value RefOf(const TOxaElement* e) { return e ? e->Link().Ref() : Value::ElementRef(0); }

bool ElementLink::GetValue(const std::string& n, Value& out) { return owner_.GetValue(n, out); }
bool ElementLink::SetValue(const std::string& n, const Value& v) { return owner_.SetValue(n, v); }
ScriptElement* ElementLink::Parent() {
  return owner_.Parent() ? &owner_.Parent()->Link() : nullptr;
}
ScriptElement* ElementLink::Root() { return owner_.Root() ? &owner_.Root()->Link() : nullptr; }
const std::string& ElementLink::Id() const { return owner_.id; }
const char* ElementLink::ClassName() const { return owner_.ClassName().data(); }

TOxaElement* TOxaElement::ChildAt(int one_based) const {
  if (one_based < 1 || one_based > static_cast<int>(children_.size())) return nullptr;
  return children_[one_based - 1].get();
}

bool TOxaElement::GetValue(const std::string& name, Value& out) {
  TVar var;
  if (variables && variables->FetchLocal(name, var)) {
    out = var.value;
    return true;
  }
  const int prop = Class().FindProp(name);
  if (prop >= 0) {
    out = FromProp(Props()[prop].type, Props()[prop].get(*this));
    return true;
  }
  for (const auto& c : children_) {
    if (UpperCase(c->id) == name) {
      out = RefOf(c.get());
      return true;
    }
  }
  return GetReservedValue(name, out);
}

bool TOxaElement::GetReservedValue(const std::string& name, Value& out) {
  const SceneGlobals& g = root_->globals;
  ImageManager* images = GlobalServices().images;
  auto integer = [&out](std::int64_t v) {
    out = Value::Integer(static_cast<std::int32_t>(v));
    return true;
  };
  auto ref = [&out](const TOxaElement* e) {
    out = RefOf(e);
    return true;
  };
  if (name == "SELF") return ref(this);
  if (name == "CLASS") {
    out = Value::String(UpperCase(ClassName()));
    return true;
  }
  if (name == "PARENT") return parent_ && ref(parent_);
  if (name == "CHILDCOUNT") return integer(static_cast<std::int64_t>(children_.size()));
  if (name == "PARPOS") return parent_ && integer(ParentPosition(*this));
  if (name.starts_with("CHILD[") && name.size() > 7 && name.back() == ']') {
    int n;
    TOxaElement* c = ParseIndex(std::string_view(name).substr(6, name.size() - 7), n) ? ChildAt(n) : nullptr;
    return c && ref(c);
  }
  if (name.starts_with("CHILD") && name.size() > 5) {
    int n;
    TOxaElement* c = ParseIndex(std::string_view(name).substr(5), n) ? ChildAt(n) : nullptr;
    return c && ref(c);
  }
  if (name == "OXADB") return ref(root_);
  if (name == "CURRENTSCREEN") return ref(g.current_screen);
  if (name == "CURSOR") return g.cursor && ref(g.cursor);
  if (name == "CURSORAT") return g.hovered && ref(g.hovered);
  if (name == "CURSORATNIL") {
    out = Value::Byte(g.hovered == nullptr ? 1 : 0);
    return true;
  }
  if (name == "ABSX") return integer(GetAbsX());
  if (name == "ABSY") return integer(GetAbsY());
  if (name == "SZX") return integer(GetSizeX());
  if (name == "SZY") return integer(GetSizeY());
  if (name == "TEXTSZ") {
    auto* text = dynamic_cast<TOxaText*>(this);
    if (!text) return false;
    out = Value::Float(text->TextSize());
    return true;
  }
  auto boolean = [&out](bool b) {
    out = Value::Boolean(b);
    return true;
  };
  if (name == "MOUSEIN") return boolean(g.hovered == this);
  if (name == "MSDX") return integer(g.msdx);
  if (name == "MSDY") return integer(g.msdy);
  if (name == "MSX") return integer(g.msx);
  if (name == "MSY") return integer(g.msy);
  if (name == "IMFORLOADCOUNT") return integer(images ? images->ImForLoadCount() : 0);
  if (name == "IMFORLOADPOS") return integer(images ? images->ImForLoadPos() : 0);
  if (name == "KEYDOWNED") return integer(g.last_key);
  if (name == "MOUSEDOWN") return boolean(g.mouse_down);
  if (name == "MOUSEINDOWN") return boolean(g.mouse_down && g.hovered == this);
  return false;
}

bool TOxaElement::SetValue(const std::string& name, const Value& in) {
  Value v = in;
  if (v.IsString() && !v.s.empty() && v.s.front() == '"' && v.s.size() >= 2) {
    const std::string text = root_->LookupText(v.s.substr(1, v.s.size() - 2));
    if (!text.empty()) v = Value::String(text);
  }
  if (variables && variables->StoreExisting(name, v)) return true;
  const int prop = Class().FindProp(name);
  if (prop < 0) {
    if (name == "CURSOR" && v.kind == ValueKind::kElementRef) {
      root_->globals.cursor = ElementOf(v);
      return true;
    }
    return false;
  }
  SetPropAt(prop, ToProp(Props()[prop].type, v));
  return true;
}

}  // namespace oxa
