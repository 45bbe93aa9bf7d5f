// Writing the tree's values as state records.
#include <array>
#include <string_view>

#include "platform/ascii_case.h"
#include "scene/element.h"
#include "scene/element_link.h"
#include "scene/state_io.h"
#include "scene/state_record.h"
#include "script/var_list.h"

namespace oxa {

namespace {

// Identity, file and editor-only properties that a saved game never carries.
constexpr std::array<std::string_view, 8> kSkippedNames = {
    "NOTSAVE", "ID", "CURKEY", "FILERS", "INTERPOL", "INTERPOLSC", "MSKEEP", "KEY"};

bool SavesPrecisePosition(const TOxaElement& e) {
  return e.Is(ClassId::kImage) || e.Is(ClassId::kShape) || e.Is(ClassId::kText);
}

bool SkipsProperty(const TOxaElement& e, const std::string& upper) {
  for (std::string_view skipped : kSkippedNames) {
    if (upper == skipped) return true;
  }
  if (upper.starts_with("EX")) return true;  // hooks
  // These classes keep rX and rY at full precision instead.
  return (upper == "X" || upper == "Y") && SavesPrecisePosition(e);
}

// The tag and payload of a value of an element of `game`. A reference to no
// live element has no record of its own in the format; it is written as the
// integer 0.
void SetRecordValue(const Value& v, const TOxaElement& game, StateRecord& r) {
  switch (v.kind) {
    case ValueKind::kBoolean:
      r.tag = state_tag::kInteger;
      r.integer = v.AsBool() ? -1 : 0;
      return;
    case ValueKind::kByte:
    case ValueKind::kInteger:
      r.tag = state_tag::kInteger;
      r.integer = static_cast<std::int32_t>(v.i);
      return;
    case ValueKind::kWord:
      r.tag = state_tag::kWord;
      r.integer = static_cast<std::int32_t>(v.i & 0xFFFF);
      return;
    case ValueKind::kFloat:
      r.tag = state_tag::kExtended;
      r.extended = v.f;
      return;
    case ValueKind::kElementRef:
      if (const TOxaElement* target = ElementOf(v, game)) {
        r.tag = state_tag::kElement;
        r.integer = target->key;
      } else {
        r.tag = state_tag::kInteger;
        r.integer = 0;
      }
      return;
    default:
      r.tag = state_tag::kString;
      r.text = ToText(v);
      return;
  }
}

void StoreName(TOxaElement& e, const std::string& name, std::vector<std::uint8_t>& out) {
  Value v;
  if (!e.GetValue(name, v)) return;
  StateRecord r;
  r.key = e.key;
  r.name = name;
  SetRecordValue(v, e, r);
  AppendStateRecord(r, out);
}

void StoreOwnValues(TOxaElement& e, std::vector<std::uint8_t>& out) {
  for (const TOxaProp& prop : e.Props()) {
    const std::string upper = ToUpperAscii(prop.name);
    if (!SkipsProperty(e, upper)) StoreName(e, upper, out);
  }
  if (e.variables) {
    // Names are copied first: a getter must not invalidate the walk.
    std::vector<std::string> names;
    for (const TVar& var : e.variables->Items()) names.push_back(var.name);
    for (const std::string& name : names) StoreName(e, name, out);
  }
  if (e.Is(ClassId::kImList)) StoreName(e, "ELEMENTS", out);
}

}  // namespace

std::vector<std::uint8_t> CollectState(TOxaElement& top) {
  std::vector<std::uint8_t> out;
  // Iterative pre-order walk: trees from files can be deep.
  std::vector<TOxaElement*> stack{&top};
  while (!stack.empty()) {
    TOxaElement* e = stack.back();
    stack.pop_back();
    if (e->Is(ClassId::kAnKey)) continue;  // keys and their images stay as authored
    if (!e->not_save) StoreOwnValues(*e, out);
    const auto children = e->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

}  // namespace oxa
