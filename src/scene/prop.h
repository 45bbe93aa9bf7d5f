// Published properties: every element class declares its properties once,
// in streaming order, as a table of these rows. The game-file reader, saved
// state, script access and the tools all walk the same table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace oxa {

class TOxaElement;

enum class PropType : std::uint8_t {
  kInteger,   // 32-bit signed
  kCardinal,  // 32-bit unsigned
  kWord,      // 16-bit unsigned
  kByte,      // 8-bit unsigned
  kBoolean,
  kPosHor,    // TOxaPosHor ordinal
  kPosVert,   // TOxaPosVert ordinal
  kReal,      // 64-bit float
  kExtended,  // 80-bit float in memory, 64-bit in the game file
  kString,
};

inline bool IsFloatType(PropType t) {
  return t == PropType::kReal || t == PropType::kExtended;
}
inline bool IsStringType(PropType t) {
  return t == PropType::kString;
}
inline bool IsOrdinalType(PropType t) {
  return !IsFloatType(t) && !IsStringType(t);
}
std::string_view PropTypeName(PropType t);

// A property value in transit: ordinal types use i, float types f, strings s.
struct PropValue {
  std::int64_t i = 0;
  long double f = 0;
  std::string s;

  static PropValue Int(std::int64_t v) {
    PropValue p;
    p.i = v;
    return p;
  }
  static PropValue Float(long double v) {
    PropValue p;
    p.f = v;
    return p;
  }
  static PropValue Str(std::string v) {
    PropValue p;
    p.s = std::move(v);
    return p;
  }
};

using PropGetter = PropValue (*)(const TOxaElement&);
using PropSetter = void (*)(TOxaElement&, const PropValue&);

struct TOxaProp {
  std::string_view name;
  PropType type;
  // Value of a freshly created child element, written as the text form of
  // the game tools writes it ("1284", "true", "0xFFFFFF", "1.0", "").
  std::string_view default_value;
  PropGetter get;
  PropSetter set;
  // What the property does, for the author's reference (docs/reference.md).
  std::string_view meaning;
};

using PropTable = std::span<const TOxaProp>;

// Narrows a raw 32-bit value from a file or script to the property's type:
// Word and Byte keep their low bits, Boolean is non-zero, enumerations
// outside their range fall back to the first value.
std::int64_t NarrowOrdinal(PropType t, std::int64_t v);

}  // namespace oxa
