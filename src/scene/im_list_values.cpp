// The image list's own named values: its items and the selected one.
#include "scene/shape.h"

#include "scene/image.h"

namespace oxa {

bool TOxaImList::GetValue(const std::string& name, Value& out, ElementNameMemo* memo) {
  // The base element's names are tried first, so a name it already knows never reaches ELEMENTS or
  // SELEL here.
  if (TOxaElement::GetValue(name, out, memo)) return true;
  if (name == "ELEMENTS") {
    out = Value::String(ElementsText());
    return true;
  }
  if (name == "SELEL") {
    const TOxaImage* selected = Selected();
    // With nothing selected, SELEL reads as byte 0 rather than a reference.
    out = selected ? RefOf(selected) : Value::Byte(0);
    return true;
  }
  return false;
}

bool TOxaImList::SetValue(const std::string& name, const Value& value, ElementNameMemo* memo) {
  if (TOxaElement::SetValue(name, value, memo)) return true;
  // Only ELEMENTS can be written; SELEL is read-only and falls through as unknown.
  if (name != "ELEMENTS") return false;
  SetElementsText(ToText(value));
  return true;
}

}  // namespace oxa
