// Property lookup by name in constant time: scripts offer every missing name and every RESULT
// of a call to the current element, so the lookup sits on the hot path of every hook.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/prop.h"

namespace oxa {

// A hash table over one class's property names, built once from its table. Names compare
// ignoring ASCII case; when two rows match a name, the first row wins, as in the table's order.
class PropNameIndex {
 public:
  explicit PropNameIndex(PropTable table);
  // The row of the name, -1 when the class has no such property.
  int Find(std::string_view name) const;

 private:
  PropTable table_;
  std::vector<std::int16_t> slots_;  // row numbers, -1 for an empty slot
  std::uint32_t mask_ = 0;
};

}  // namespace oxa
