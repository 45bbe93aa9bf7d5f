// Building blocks for the per-class property tables: getters and setters
// generated from member pointers, and the rows every class shares.
#pragma once

#include <string_view>
#include <type_traits>

#include "scene/element.h"

namespace oxa::props {

// Reads member M after a static_cast to C, which does no check, so C must be the element's real
// class. The value is widened to int64 whatever the field's own width.
template <class C, auto M>
PropValue GetOrd(const TOxaElement& e) {
  return PropValue::Int(static_cast<std::int64_t>(static_cast<const C&>(e).*M));
}
// Applies only the C++ conversion to the field's type, so 0x12345 stored into a uint16_t field
// becomes 0x2345. Narrowing by property type, such as Boolean to 0 or 1 or the enum fallback, is
// not done here.
template <class C, auto M>
void SetOrd(TOxaElement& e, const PropValue& v) {
  auto& field = static_cast<C&>(e).*M;
  field = static_cast<std::remove_reference_t<decltype(field)>>(v.i);
}
// Floats travel as long double and are cast back to the field's own type on set, so a double field
// drops any extra precision.
template <class C, auto M>
PropValue GetFloat(const TOxaElement& e) {
  return PropValue::Float(static_cast<long double>(static_cast<const C&>(e).*M));
}
template <class C, auto M>
void SetFloat(TOxaElement& e, const PropValue& v) {
  auto& field = static_cast<C&>(e).*M;
  field = static_cast<std::remove_reference_t<decltype(field)>>(v.f);
}
// Returns the member's string as the s part of a new PropValue.
template <class C, auto M>
PropValue GetStr(const TOxaElement& e) {
  return PropValue::Str(static_cast<const C&>(e).*M);
}
// Assigns v.s only; the i and f parts of the PropValue are ignored.
template <class C, auto M>
void SetStr(TOxaElement& e, const PropValue& v) {
  static_cast<C&>(e).*M = v.s;
}

// The RGB part of an ARGB word (alpha kept) and its alpha byte (RGB kept).
template <class C, auto M>
PropValue GetRgb(const TOxaElement& e) {
  // For example, a stored 0x80FF8000 reads as 0xFF8000.
  return PropValue::Int((static_cast<const C&>(e).*M) & 0xFFFFFFu);
}
// Replaces the low 24 bits and keeps the stored alpha. For example, 0x80FF8000 set to 0x123456
// becomes 0x80123456, and bits of v.i above 24 are dropped.
template <class C, auto M>
void SetRgb(TOxaElement& e, const PropValue& v) {
  Argb& c = static_cast<C&>(e).*M;
  c = (c & 0xFF000000u) | (static_cast<Argb>(v.i) & 0xFFFFFFu);
}
template <class C, auto M>
PropValue GetAlpha(const TOxaElement& e) {
  // Top byte only, so 0x80FF8000 gives 0x80 (128).
  return PropValue::Int((static_cast<const C&>(e).*M) >> 24);
}
// Keeps the RGB and puts the low byte of v.i on top, so a value of 300 stores alpha 44.
template <class C, auto M>
void SetAlpha(TOxaElement& e, const PropValue& v) {
  Argb& c = static_cast<C&>(e).*M;
  c = (c & 0xFFFFFFu) | ((static_cast<Argb>(v.i) & 0xFFu) << 24);
}

// Hook scripts are no fields: they go through HookSource and SetHookSource, keyed by the
// template's Hook value.
template <Hook H>
PropValue GetHook(const TOxaElement& e) {
  return PropValue::Str(e.HookSource(H));
}
template <Hook H>
void SetHook(TOxaElement& e, const PropValue& v) {
  e.SetHookSource(H, v.s);
}

// Non-template accessors for the rows that go through element methods, defined in
// prop_helpers.cpp.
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

// What the reference says of the rows many classes share (docs/reference.md is generated from
// the tables, so each text is written once, here or in its class's row).
inline constexpr std::string_view kNotSaveMeaning =
    "Saved games skip this element's own values (its children are still saved).";
inline constexpr std::string_view kMousedNotVisMeaning =
    "The element takes the mouse and is processed even while invisible.";
inline constexpr std::string_view kMousedVisMeaning = "The element takes the mouse while visible.";
inline constexpr std::string_view kNoMsOxaDBMeaning =
    "A press or release on the element does not also run the root's mouse hooks.";
inline constexpr std::string_view kMsKeepMeaning =
    "While the button is held after a press on it, the element stays the hovered one.";
inline constexpr std::string_view kModalMeaning =
    "On its layer the element catches every click that nothing below it caught.";
inline constexpr std::string_view kDrawFxMeaning =
    "Draw effect: 1 opaque copy, 1284 alpha blending, 260 additive (byte 0 source factor, byte 1 "
    "destination factor, byte 2 operation).";
inline constexpr std::string_view kColourMeaning =
    "Colour the picture is multiplied with, 0xRRGGBB (the opacity is hxTrans).";
inline constexpr std::string_view kAlphaMeaning = "Opacity, 0 (invisible) to 255 (opaque).";
inline constexpr std::string_view kAnchorHorMeaning =
    "Which point of the element X gives: 0 left, 1 centre, 2 right.";
inline constexpr std::string_view kAnchorVertMeaning =
    "Which point of the element Y gives: 0 top, 1 centre, 2 bottom.";
inline constexpr std::string_view kAgroMeaning =
    "Extra margin in pixels around the images below it when the mouse is tested against them.";

// When each hook runs.
inline constexpr std::string_view kHookVarRSMeaning =
    "Stored and saved with the element; the player never runs it.";
// OXA_HOOK pastes the hook name into kHook<Name>Meaning, so each hook used with it needs a
// constant here with exactly that name.
inline constexpr std::string_view kHookInitMeaning =
    "Runs at game start and on Init(E); the variables it leaves become the element's own.";
inline constexpr std::string_view kHookAfterLoadMeaning = "Runs after a saved game was loaded.";
inline constexpr std::string_view kHookMouseInMeaning = "Runs when the mouse enters the element.";
inline constexpr std::string_view kHookMouseOutMeaning = "Runs when the mouse leaves the element.";
inline constexpr std::string_view kHookMouseMoveMeaning =
    "Runs when the mouse moves over the element.";
inline constexpr std::string_view kHookMouseDownMeaning =
    "Runs when the mouse button is pressed on the element.";
inline constexpr std::string_view kHookMouseUpMeaning =
    "Runs when the mouse button is released on the element.";
inline constexpr std::string_view kHookUpdateMeaning = "Runs when a script calls Update(E).";
inline constexpr std::string_view kHookProcessMeaning =
    "Runs every tick (30 a second) while the element is visible or MousedNotVis.";
inline constexpr std::string_view kHookShowMeaning = "Runs when its screen is shown.";
inline constexpr std::string_view kHookRenderMeaning =
    "Runs every frame, on the screen's layer, after its background is drawn.";
inline constexpr std::string_view kHookStartMeaning =
    "Runs when a script starts the element with AnimStart.";
inline constexpr std::string_view kHookStopMeaning =
    "Runs when the animation stops on its last frame (without Rep).";
inline constexpr std::string_view kHookAnimMeaning = "Runs at every frame step of the animation.";
inline constexpr std::string_view kHookLoadImProcessMeaning =
    "Runs every tick while a screen change loads pictures.";
inline constexpr std::string_view kHookKeyDownMeaning =
    "Runs when a key is pressed; KEYDOWNED holds its code.";
inline constexpr std::string_view kHookExitMeaning = "Runs when the game ends.";

// A hook row; its meaning is the hook's text above unless one is given.
#define OXA_HOOK(name) OXA_HOOK_MEANING(name, props::kHook##name##Meaning)
// Builds a string row named "ex" plus the hook name. For example, OXA_HOOK(Init) gives "exInit",
// wired to Hook::kInit and kHookInitMeaning. That prefix lets the dumper write the value as a
// here-document.
#define OXA_HOOK_MEANING(name, meaning)                               \
  TOxaProp {                                                          \
    "ex" #name, PropType::kString, "", props::GetHook<Hook::k##name>, \
        props::SetHook<Hook::k##name>, meaning                        \
  }
// A row over an integer-like member. type is the bare PropType enumerator (kInteger, kWord, ...),
// and def is the default in text form.
#define OXA_ORD(Class, member, name, type, def, meaning)             \
  TOxaProp {                                                         \
    name, PropType::type, def, props::GetOrd<Class, &Class::member>, \
        props::SetOrd<Class, &Class::member>, meaning                \
  }
// type should be kReal or kExtended, since IsFloatType on the row's type decides that the file
// holds an 8-byte double and that the value travels in f.
#define OXA_FLOAT(Class, member, name, type, def, meaning)             \
  TOxaProp {                                                           \
    name, PropType::type, def, props::GetFloat<Class, &Class::member>, \
        props::SetFloat<Class, &Class::member>, meaning                \
  }
// String rows always have an empty default.
#define OXA_STR(Class, member, name, meaning)                          \
  TOxaProp {                                                           \
    name, PropType::kString, "", props::GetStr<Class, &Class::member>, \
        props::SetStr<Class, &Class::member>, meaning                  \
  }
// A Cardinal row over the RGB part of an Argb member. The dumper prints it as hex only when its
// name starts with hxColor or is hxShadColor.
#define OXA_RGB(Class, member, name, def, meaning)                        \
  TOxaProp {                                                              \
    name, PropType::kCardinal, def, props::GetRgb<Class, &Class::member>, \
        props::SetRgb<Class, &Class::member>, meaning                     \
  }
// The same Argb member's alpha byte as a Byte row, so one field backs two rows.
#define OXA_ALPHA(Class, member, name, def, meaning)                    \
  TOxaProp {                                                            \
    name, PropType::kByte, def, props::GetAlpha<Class, &Class::member>, \
        props::SetAlpha<Class, &Class::member>, meaning                 \
  }

// Shared rows.
// The hooks of the elements that take the mouse, in their streaming order.
#define OXA_POINTER_HOOKS                                                                      \
  OXA_HOOK(VarRS), OXA_HOOK(Init), OXA_HOOK(AfterLoad), OXA_HOOK(MouseIn), OXA_HOOK(MouseOut), \
      OXA_HOOK(MouseMove), OXA_HOOK(MouseDown), OXA_HOOK(MouseUp), OXA_HOOK(Update),           \
      OXA_HOOK(Process)
// Key, Id, X, Y and Vis, in this order. Rows follow streaming order, so moving or inserting one
// here changes which file value each class reads into each property.
#define OXA_BASE_PROPS                                                                        \
  OXA_ORD(props::E, key, "Key", kInteger, "0",                                                \
          "Number of the element; references between elements go by Key."),                   \
      OXA_STR(props::E, id, "Id", "Name; scripts reach a child by its Id (not unique)."),     \
      TOxaProp{"X",         PropType::kInteger,                                               \
               "0",         props::GetX,                                                      \
               props::SetX, "Position relative to the parent in whole pixels (rX rounded)."}, \
      TOxaProp{"Y",         PropType::kInteger,                                               \
               "0",         props::GetY,                                                      \
               props::SetY, "Position relative to the parent in whole pixels (rY rounded)."}, \
      TOxaProp {                                                                              \
    "Vis", PropType::kBoolean, "true", props::GetVis, props::SetVis,                          \
        "Visible; an invisible element's subtree is neither drawn nor hit."                   \
  }
// Reads the order field directly but sets it through SetOrder, so a change goes through the
// element's method.
#define OXA_ORDER_PROP                                                                            \
  TOxaProp {                                                                                      \
    "Order", PropType::kInteger, "0", props::GetOrd<props::E, &props::E::order>, props::SetOrder, \
        "Drawing and hit-test layer; higher layers are drawn later."                              \
  }
// SizeX / SizeY go through the element's virtual size operations.
#define OXA_SIZE_PROP(axis, def, meaning)                                                      \
  TOxaProp {                                                                                   \
    "Size" #axis, PropType::kInteger, def, props::GetSize##axis, props::SetSize##axis, meaning \
  }
// rX and rY are Real rows over the element's rx and ry fields, both with default 0.
#define OXA_RX_PROP \
  OXA_FLOAT(props::E, rx, "rX", kReal, "0", "Position relative to the parent, with a fraction.")
#define OXA_RY_PROP \
  OXA_FLOAT(props::E, ry, "rY", kReal, "0", "Position relative to the parent, with a fraction.")
#define OXA_TAG_PROP OXA_STR(props::E, tag, "Tag", "Free for scripts.")
// A Boolean row over a base-element member. SetOrd's cast turns any non-zero v.i into true for a
// bool field.
#define OXA_BOOL_PROP(member, name, def, meaning) \
  OXA_ORD(props::E, member, name, kBoolean, def, meaning)

}  // namespace oxa::props
