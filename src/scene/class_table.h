// The class table: one row per element class, in a fixed order, with the
// classes it may hang under and its published properties in streaming order.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "scene/class_id.h"
#include "scene/prop.h"
#include "scene/prop_index.h"

namespace oxa {

class TOxaElement;

struct TOxaClass {
  ClassId id;
  // The classes an element of this class may hang under; none for the root.
  std::span<const ClassId> allowed_parents;
  std::string_view name;
  PropTable props;
  // Creates an element of this class under parent; null for the root class.
  TOxaElement* (*create)(TOxaElement* parent);
  // What the class is, for the author's reference.
  std::string_view meaning;
  // Draws in every layer pass of a frame, not only in that of its Order.
  bool draws_in_every_pass = false;
  // Built once from props, when the table is.
  PropNameIndex prop_names = PropNameIndex(props);

  bool AllowsParent(ClassId parent) const;
  // Case-insensitive lookup by property name (the first row that matches); -1 when none.
  int FindProp(std::string_view name) const { return prop_names.Find(name); }
};

const std::array<TOxaClass, kClassCount>& ClassTable();
inline const TOxaClass& ClassOf(ClassId id) {
  return ClassTable()[static_cast<int>(id)];
}
// Exact, case-sensitive match; nullptr when no class has that name.
const TOxaClass* FindClass(std::string_view name);

}  // namespace oxa
