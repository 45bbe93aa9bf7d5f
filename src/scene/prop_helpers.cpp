/*
 * Out-of-line accessors for the base rows whose values pass through element methods instead of a
 * plain field: position, visibility, order and size. Each setter casts the 64-bit transit value
 * down to the width the method takes, and Vis treats any non-zero value as true.
 */
#include "scene/prop_helpers.h"

namespace oxa::props {

PropValue GetX(const TOxaElement& e) {
  return PropValue::Int(e.X());
}
void SetX(TOxaElement& e, const PropValue& v) {
  e.SetX(static_cast<std::int32_t>(v.i));
}
PropValue GetY(const TOxaElement& e) {
  return PropValue::Int(e.Y());
}
void SetY(TOxaElement& e, const PropValue& v) {
  e.SetY(static_cast<std::int32_t>(v.i));
}
PropValue GetVis(const TOxaElement& e) {
  return PropValue::Int(e.vis ? 1 : 0);
}
void SetVis(TOxaElement& e, const PropValue& v) {
  e.SetVis(v.i != 0);
}
// Order has only this setter, because its row reads the field directly with GetOrd.
void SetOrder(TOxaElement& e, const PropValue& v) {
  e.SetOrder(static_cast<std::int32_t>(v.i));
}
PropValue GetSizeX(const TOxaElement& e) {
  return PropValue::Int(e.GetSizeX());
}
void SetSizeX(TOxaElement& e, const PropValue& v) {
  e.SetSizeX(static_cast<int>(v.i));
}
PropValue GetSizeY(const TOxaElement& e) {
  return PropValue::Int(e.GetSizeY());
}
void SetSizeY(TOxaElement& e, const PropValue& v) {
  e.SetSizeY(static_cast<int>(v.i));
}

}  // namespace oxa::props
