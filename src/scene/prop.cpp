/*
 * Maps each property type to the type name shown to authors, and narrows a raw ordinal to the
 * range of a property's type.
 */
#include "scene/prop.h"

namespace oxa {

std::string_view PropTypeName(PropType t) {
  switch (t) {
    case PropType::kInteger:
      return "Integer";
    case PropType::kCardinal:
      return "Cardinal";
    case PropType::kWord:
      return "Word";
    case PropType::kByte:
      return "Byte";
    case PropType::kBoolean:
      return "Boolean";
    case PropType::kPosHor:
      return "TOxaPosHor";
    case PropType::kPosVert:
      return "TOxaPosVert";
    case PropType::kReal:
      return "Real";
    case PropType::kExtended:
      return "Extended";
    case PropType::kString:
      return "string";
  }
  // Reached only for a value outside the enumeration, since every enumerator returns above.
  return "?";
}

// For example, Word 0x12345 gives 0x2345, Byte 300 gives 44, Integer 0xFFFFFFFF gives -1 and
// PosHor 3 gives 0. Float and string types return v unchanged.
std::int64_t NarrowOrdinal(PropType t, std::int64_t v) {
  switch (t) {
    case PropType::kInteger:
      return static_cast<std::int32_t>(v);
    case PropType::kCardinal:
      return static_cast<std::uint32_t>(v);
    case PropType::kWord:
      return v & 0xFFFF;
    case PropType::kByte:
      return v & 0xFF;
    case PropType::kBoolean:
      return v != 0 ? 1 : 0;
    case PropType::kPosHor:
    case PropType::kPosVert:
      return (v >= 0 && v <= 2) ? v : 0;
    default:
      return v;
  }
}

}  // namespace oxa
