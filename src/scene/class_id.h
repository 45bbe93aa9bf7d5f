// The element classes by number, in the order of the class table's rows
// (the table checks the order when it is compiled).
#pragma once

#include <cstdint>

namespace oxa {

enum class ClassId : std::uint8_t {
  kDb,
  kScreen,
  kImage,
  kExScreen,
  kAnim,
  kAnKey,
  kExAnim,
  kEffect,
  kImList,
  kShape,
  kText,
};
inline constexpr int kClassCount = 11;

}  // namespace oxa
