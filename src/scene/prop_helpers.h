// Building blocks for the per-class property tables: getters and setters
// generated from member pointers, and the rows every class shares.
#pragma once

#include <type_traits>

#include "scene/element.h"

namespace oxa::props {

template <class C, auto M>
PropValue GetOrd(const TOxaElement& e) {
  return PropValue::Int(static_cast<std::int64_t>(static_cast<const C&>(e).*M));
}
template <class C, auto M>
void SetOrd(TOxaElement& e, const PropValue& v) {
  auto& field = static_cast<C&>(e).*M;
  field = static_cast<std::remove_reference_t<decltype(field)>>(v.i);
}
template <class C, auto M>
PropValue GetFloat(const TOxaElement& e) {
  return PropValue::Float(static_cast<long double>(static_cast<const C&>(e).*M));
}
template <class C, auto M>
void SetFloat(TOxaElement& e, const PropValue& v) {
  auto& field = static_cast<C&>(e).*M;
  field = static_cast<std::remove_reference_t<decltype(field)>>(v.f);
}
template <class C, auto M>
PropValue GetStr(const TOxaElement& e) {
  return PropValue::Str(static_cast<const C&>(e).*M);
}
template <class C, auto M>
void SetStr(TOxaElement& e, const PropValue& v) {
  static_cast<C&>(e).*M = v.s;
}

// The RGB part of an ARGB word (alpha kept) and its alpha byte (RGB kept).
template <class C, auto M>
PropValue GetRgb(const TOxaElement& e) {
  return PropValue::Int((static_cast<const C&>(e).*M) & 0xFFFFFFu);
}
template <class C, auto M>
void SetRgb(TOxaElement& e, const PropValue& v) {
  Argb& c = static_cast<C&>(e).*M;
  c = (c & 0xFF000000u) | (static_cast<Argb>(v.i) & 0xFFFFFFu);
}
template <class C, auto M>
PropValue GetAlpha(const TOxaElement& e) {
  return PropValue::Int((static_cast<const C&>(e).*M) >> 24);
}
template <class C, auto M>
void SetAlpha(TOxaElement& e, const PropValue& v) {
  Argb& c = static_cast<C&>(e).*M;
  c = (c & 0xFFFFFFu) | ((static_cast<Argb>(v.i) & 0xFFu) << 24);
}

template <Hook H>
PropValue GetHook(const TOxaElement& e) {
  return PropValue::Str(e.HookSource(H));
}
template <Hook H>
void SetHook(TOxaElement& e, const PropValue& v) {
  e.SetHookSource(H, v.s);
}

PropValue GetX(const TOxaElement& e);
void SetX(TOxaElement& e, const PropValue& v);
PropValue GetY(const TOxaElement& e);
void SetY(TOxaElement& e, const PropValue& v);
PropValue GetVis(const TOxaElement& e);
void SetVis(TOxaElement& e, const PropValue& v);
void SetOrder(TOxaElement& e, const PropValue& v);
PropValue GetSizeX(const TOxaElement& e);
void SetSizeX(TOxaElement& e, const PropValue& v);
PropValue GetSizeY(const TOxaElement& e);
void SetSizeY(TOxaElement& e, const PropValue& v);

using E = TOxaElement;

#define OXA_HOOK(name)                                                \
  TOxaProp {                                                          \
    "ex" #name, PropType::kString, "", props::GetHook<Hook::k##name>, \
        props::SetHook<Hook::k##name>                                 \
  }
#define OXA_ORD(Class, member, name, type, def)                      \
  TOxaProp {                                                         \
    name, PropType::type, def, props::GetOrd<Class, &Class::member>, \
        props::SetOrd<Class, &Class::member>                         \
  }
#define OXA_FLOAT(Class, member, name, type, def)                      \
  TOxaProp {                                                           \
    name, PropType::type, def, props::GetFloat<Class, &Class::member>, \
        props::SetFloat<Class, &Class::member>                         \
  }
#define OXA_STR(Class, member, name)                                   \
  TOxaProp {                                                           \
    name, PropType::kString, "", props::GetStr<Class, &Class::member>, \
        props::SetStr<Class, &Class::member>                           \
  }
#define OXA_RGB(Class, member, name, def)                                 \
  TOxaProp {                                                              \
    name, PropType::kCardinal, def, props::GetRgb<Class, &Class::member>, \
        props::SetRgb<Class, &Class::member>                              \
  }
#define OXA_ALPHA(Class, member, name, def)                             \
  TOxaProp {                                                            \
    name, PropType::kByte, def, props::GetAlpha<Class, &Class::member>, \
        props::SetAlpha<Class, &Class::member>                          \
  }

// Shared rows.
// The hooks of the elements that take the mouse, in their streaming order.
#define OXA_POINTER_HOOKS                                                                      \
  OXA_HOOK(VarRS), OXA_HOOK(Init), OXA_HOOK(AfterLoad), OXA_HOOK(MouseIn), OXA_HOOK(MouseOut), \
      OXA_HOOK(MouseMove), OXA_HOOK(MouseDown), OXA_HOOK(MouseUp), OXA_HOOK(Update),           \
      OXA_HOOK(Process)
#define OXA_BASE_PROPS                                                             \
  OXA_ORD(props::E, key, "Key", kInteger, "0"), OXA_STR(props::E, id, "Id"),       \
      TOxaProp{"X", PropType::kInteger, "0", props::GetX, props::SetX},            \
      TOxaProp{"Y", PropType::kInteger, "0", props::GetY, props::SetY}, TOxaProp { \
    "Vis", PropType::kBoolean, "true", props::GetVis, props::SetVis                \
  }
#define OXA_ORDER_PROP                                                                           \
  TOxaProp {                                                                                     \
    "Order", PropType::kInteger, "0", props::GetOrd<props::E, &props::E::order>, props::SetOrder \
  }
// SizeX / SizeY go through the element's virtual size operations.
#define OXA_SIZE_PROP(axis, def)                                                      \
  TOxaProp {                                                                          \
    "Size" #axis, PropType::kInteger, def, props::GetSize##axis, props::SetSize##axis \
  }
#define OXA_RX_PROP OXA_FLOAT(props::E, rx, "rX", kReal, "0")
#define OXA_RY_PROP OXA_FLOAT(props::E, ry, "rY", kReal, "0")
#define OXA_TAG_PROP OXA_STR(props::E, tag, "Tag")
#define OXA_BOOL_PROP(member, name, def) OXA_ORD(props::E, member, name, kBoolean, def)

}  // namespace oxa::props
