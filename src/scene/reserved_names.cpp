// The reserved names every element answers after its variables, properties
// and children: itself and its relatives, its place on the screen, and the
// scene's mouse, key and loading state.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "media/image_manager.h"
#include "platform/ascii_case.h"
#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/element_link.h"
#include "scene/scene_access.h"
#include "scene/text.h"

namespace oxa {

namespace {

// Narrows the value to a 32-bit script integer and reports the name as answered, so a table entry
// can end in a single return.
bool Integer(std::int64_t v, Value& out) {
  out = Value::Integer(static_cast<std::int32_t>(v));
  return true;
}
bool Boolean(bool b, Value& out) {
  out = Value::Boolean(b);
  return true;
}
// Null gives the empty reference: the name exists, nothing is behind it.
bool Ref(const TOxaElement* e, Value& out) {
  out = RefOf(e);
  return true;
}
// Null gives no value at all.
bool RefIfAny(const TOxaElement* e, Value& out) {
  // Short-circuits on null, leaving out untouched; false tells the caller the name gave nothing,
  // whereas Ref always answers.
  return e && Ref(e, out);
}

const SceneGlobals& Globals(const TOxaElement& e) {
  // Every global name reads state kept on the element's root, so the elements of one tree share
  // mouse, key and cursor values.
  return e.Root()->globals;
}

int ImagesWaiting(const TOxaElement& e, int (ImageManager::*count)() const) {
  const ImageManager* images = SceneImages(e);
  // The member pointer picks which image-manager counter to read; with no image manager reachable
  // from the element both IMFORLOAD names read 0.
  return images ? (images->*count)() : 0;
}

// 1-based place among the parent's children; 0 when not found.
int ParentPosition(const TOxaElement& e) {
  // Counts by comparing pointers; PARPOS calls this only after checking that a parent exists.
  int pos = 1;
  for (const auto& c : e.Parent()->Children()) {
    if (c.get() == &e) return pos;
    ++pos;
  }
  return 0;
}

// The CHILD[n] and CHILDn forms: the n-th child, 1-based.
bool NumberedChild(const TOxaElement& e, std::string_view name, Value& out) {
  if (!name.starts_with("CHILD")) return false;
  std::string_view digits = name.substr(5);
  if (digits.starts_with('[')) {
    // At least one character between the brackets: "CHILD[]" and "CHILD[" are rejected, "CHILD[7]"
    // becomes "7".
    if (digits.size() < 3 || digits.back() != ']') return false;
    digits = digits.substr(1, digits.size() - 2);
  }
  int n = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole rest must parse as a number: "CHILD", "CHILDX" or "CHILD3A" give no value, while
  // "CHILD3" gives the third child when there is one.
  if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) return false;
  return RefIfAny(e.ChildAt(n), out);
}

struct ReservedName {
  std::string_view name;
  // Fills out and returns true when the element answers the name; false leaves the name unanswered
  // for this element.
  bool (*read)(const TOxaElement& e, Value& out);
};

// Sorted by name, for the binary search.
constexpr ReservedName kReserved[] = {
    {"ABSX", [](const TOxaElement& e, Value& out) { return Integer(e.GetAbsX(), out); }},
    {"ABSY", [](const TOxaElement& e, Value& out) { return Integer(e.GetAbsY(), out); }},
    {"CHILDCOUNT",
     [](const TOxaElement& e, Value& out) {
       return Integer(static_cast<std::int64_t>(e.Children().size()), out);
     }},
    {"CLASS",
     [](const TOxaElement& e, Value& out) {
       out = Value::String(ToUpperAscii(e.ClassName()));
       return true;
     }},
    {"CURRENTSCREEN",
     [](const TOxaElement& e, Value& out) { return Ref(Globals(e).current_screen, out); }},
    {"CURSOR", [](const TOxaElement& e, Value& out) { return RefIfAny(Globals(e).cursor, out); }},
    {"CURSORAT",
     [](const TOxaElement& e, Value& out) { return RefIfAny(Globals(e).hovered, out); }},
    {"CURSORATNIL",
     [](const TOxaElement& e, Value& out) {
       // A byte, 1 when the mouse is over no element, unlike the Boolean values of MOUSEIN and
       // MOUSEDOWN.
       out = Value::Byte(Globals(e).hovered == nullptr ? 1 : 0);
       return true;
     }},
    {"IMFORLOADCOUNT",
     [](const TOxaElement& e, Value& out) {
       return Integer(ImagesWaiting(e, &ImageManager::ImForLoadCount), out);
     }},
    {"IMFORLOADPOS",
     [](const TOxaElement& e, Value& out) {
       return Integer(ImagesWaiting(e, &ImageManager::ImForLoadPos), out);
     }},
    {"KEYDOWNED",
     [](const TOxaElement& e, Value& out) { return Integer(Globals(e).last_key, out); }},
    {"MOUSEDOWN",
     [](const TOxaElement& e, Value& out) { return Boolean(Globals(e).mouse_down, out); }},
    {"MOUSEIN",
     [](const TOxaElement& e, Value& out) { return Boolean(Globals(e).hovered == &e, out); }},
    {"MOUSEINDOWN",
     [](const TOxaElement& e, Value& out) {
       // True only while the button is held and this very element is the hovered one.
       return Boolean(Globals(e).mouse_down && Globals(e).hovered == &e, out);
     }},
    {"MSDX", [](const TOxaElement& e, Value& out) { return Integer(Globals(e).msdx, out); }},
    {"MSDY", [](const TOxaElement& e, Value& out) { return Integer(Globals(e).msdy, out); }},
    {"MSX", [](const TOxaElement& e, Value& out) { return Integer(Globals(e).msx, out); }},
    {"MSY", [](const TOxaElement& e, Value& out) { return Integer(Globals(e).msy, out); }},
    {"OXADB", [](const TOxaElement& e, Value& out) { return Ref(e.Root(), out); }},
    {"PARENT", [](const TOxaElement& e, Value& out) { return RefIfAny(e.Parent(), out); }},
    {"PARPOS", [](const TOxaElement& e,
                  Value& out) { return e.Parent() && Integer(ParentPosition(e), out); }},
    {"SELF", [](const TOxaElement& e, Value& out) { return Ref(&e, out); }},
    {"SZX", [](const TOxaElement& e, Value& out) { return Integer(e.GetSizeX(), out); }},
    {"SZY", [](const TOxaElement& e, Value& out) { return Integer(e.GetSizeY(), out); }},
    {"TEXTSZ",
     [](const TOxaElement& e, Value& out) {
       // Only text elements answer TEXTSZ; for any other class the name stays unanswered.
       if (!e.Is(ClassId::kText)) return false;
       out = Value::Float(static_cast<const TOxaText&>(e).TextSize());
       return true;
     }},
};
// Checked at compile time: an entry added out of order stops the build rather than becoming
// invisible to lower_bound, whose match is exact and case-sensitive.
static_assert(std::ranges::is_sorted(kReserved, {}, &ReservedName::name));

}  // namespace

bool TOxaElement::GetReservedValue(const std::string& name, Value& out, ElementNameMemo* memo) {
  // A memo filled by an earlier call holds kCommonNone (the table search failed for a name that is
  // not a CHILD form) or the index found, and both skip the binary search.
  if (memo && memo->common == ElementNameMemo::kCommonNone) return false;
  if (memo && memo->common >= 0) return kReserved[memo->common].read(*this, out);
  const std::string_view wanted = name;
  const auto it = std::ranges::lower_bound(kReserved, wanted, {}, &ReservedName::name);
  if (it != std::end(kReserved) && it->name == wanted) {
    // kReserved is fixed at compile time, so a stored index stays valid for every later call, even
    // one where the entry answers false, such as TEXTSZ on a non-text element.
    if (memo) memo->common = static_cast<int>(it - std::begin(kReserved));
    return it->read(*this, out);
  }
  // Whether a CHILDn name finds a child depends on the element: only other names are
  // remembered as none.
  if (memo && !wanted.starts_with("CHILD")) memo->common = ElementNameMemo::kCommonNone;
  // For CHILD2 the memo stays unset, so each call searches the table again before trying the
  // numbered form.
  return NumberedChild(*this, wanted, out);
}

}  // namespace oxa
