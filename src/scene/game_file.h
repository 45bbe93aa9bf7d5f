// Reading and writing element records, the binary form of the game file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scene/prop.h"

namespace oxa {

class TOxaElement;

// Deepest element nesting a game file may use. Deeper child entries are
// skipped: every walk over the tree is recursive, so the bound keeps the
// stack safe whatever a file holds. Real games nest a handful of levels.
inline constexpr int kMaxElementDepth = 200;

// Applies the property values at the reader's position (count n) to the
// element; false when the record is cut short.
bool ReadPropValues(TOxaElement& element, class ByteReader& reader, std::int32_t n);

// The class name of a child record: its length is the record's first byte.
bool ChildClassName(std::span<const std::uint8_t> child, std::string& name);

// Writes an element with its subtree as a record (the tools' build step).
void WriteRecord(const TOxaElement& element, std::vector<std::uint8_t>& out);
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v);
void AppendValue(std::vector<std::uint8_t>& out, PropType type, const PropValue& v);

}  // namespace oxa
