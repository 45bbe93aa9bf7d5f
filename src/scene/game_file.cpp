/*
 * Reads element records into live elements and writes elements back as records. A record is a U32
 * class-name length and the name, an I32 property count, the values in class-table order, and then
 * child entries that are each a U32 size followed by a nested record. Integers are little-endian,
 * floats are 8-byte doubles and strings are length-prefixed. LoadFromRecord creates each child
 * through CreateChild and recurses into it, so only classes allowed under the parent are built.
 */
#include "scene/game_file.h"

#include <cstring>

#include "platform/byte_reader.h"
#include "scene/element.h"

namespace oxa {

namespace {

bool ReadValue(ByteReader& r, PropType type, PropValue& v) {
  if (IsStringType(type)) {
    std::uint32_t len;
    return r.U32(len) && r.Bytes(len, v.s);
  }
  if (IsFloatType(type)) {
    double d;
    if (!r.F64(d)) return false;
    v.f = d;
    return true;
  }
  std::int32_t i;
  if (!r.I32(i)) return false;
  // The 32-bit slot holds the value's bits; unsigned types read them as such.
  v.i = type == PropType::kInteger ? i : static_cast<std::uint32_t>(i);
  v.i = NarrowOrdinal(type, v.i);
  return true;
}

}  // namespace

bool ReadPropValues(TOxaElement& element, ByteReader& reader, std::int32_t n) {
  const PropTable props = element.Props();
  // A negative count reads nothing, and a count above the class's is clamped to its property
  // total.
  const size_t count = n <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), props.size());
  for (size_t i = 0; i < count; ++i) {
    PropValue v;
    if (!ReadValue(reader, props[i].type, v)) return false;
    props[i].set(element, v);
  }
  return true;
}

bool ChildClassName(std::span<const std::uint8_t> child, std::string& name) {
  if (child.size() < 4) return false;
  // Only the low byte of the little-endian U32 length is read, so the name starts at offset 4. For
  // example, "TOxaDB" is stored as 6,0,0,0 followed by its bytes.
  const size_t len = child[0];
  if (child.size() < 4 + len) return false;
  name.assign(reinterpret_cast<const char*>(child.data() + 4), len);
  return true;
}

// A record whose property count exceeds the class's is read up to the
// class's properties and then ends: the extra values have no known types,
// and reading them as child entries would build garbage elements.
void TOxaElement::LoadFromRecord(std::span<const std::uint8_t> record, int depth) {
  ByteReader r(record);
  std::uint32_t name_len;
  std::int32_t n;
  // The record's own class name is skipped, because the element already exists.
  if (!r.U32(name_len) || !r.Skip(name_len) || !r.I32(n)) return;
  if (!ReadPropValues(*this, r, n)) return;
  // With 5 class properties and n equal to 7, five values are read and the record ends here.
  if (n > static_cast<std::int32_t>(Props().size())) return;
  while (!r.AtEnd()) {
    std::uint32_t size;
    std::span<const std::uint8_t> child;
    if (!r.U32(size) || !r.Span(size, child)) return;
    std::string name;
    // The child's bytes were already consumed by Span, so skipping a child that is too deep or has
    // no name moves on to its next sibling.
    if (depth + 1 > kMaxElementDepth || !ChildClassName(child, name)) continue;
    if (TOxaElement* created = CreateChild(name)) created->LoadFromRecord(child, depth + 1);
  }
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Little-endian, matching the way ChildClassName reads the length's first byte.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void AppendValue(std::vector<std::uint8_t>& out, PropType type, const PropValue& v) {
  if (IsStringType(type)) {
    AppendU32(out, static_cast<std::uint32_t>(v.s.size()));
    out.insert(out.end(), v.s.begin(), v.s.end());
  } else if (IsFloatType(type)) {
    const double d = static_cast<double>(v.f);
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  } else {
    // Ordinals are stored as their low 32 bits.
    AppendU32(out, static_cast<std::uint32_t>(v.i));
  }
}

void WriteRecord(const TOxaElement& element, std::vector<std::uint8_t>& out) {
  const std::string_view name = element.ClassName();
  AppendU32(out, static_cast<std::uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  const PropTable props = element.Props();
  AppendU32(out, static_cast<std::uint32_t>(props.size()));
  for (const TOxaProp& p : props) AppendValue(out, p.type, p.get(element));
  for (const auto& child : element.Children()) {
    std::vector<std::uint8_t> sub;
    WriteRecord(*child, sub);
    // The size prefix lets the reader take the whole child with Span before parsing it.
    AppendU32(out, static_cast<std::uint32_t>(sub.size()));
    out.insert(out.end(), sub.begin(), sub.end());
  }
}

}  // namespace oxa
