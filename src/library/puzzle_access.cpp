/*
 * Wraps element named values and dotted-path reads and writes for the puzzle routines, turning any
 * failed read into Empty or 0 so callers never need to check success. NamedValue and PathValue are
 * the base reads. The Int and Element variants pass their result through IntegerOf or ElementOf.
 * IsZero and EqualsNumber repeat the script comparison. Alpha and RandomDraw read the element's
 * "HXTRANS" value and its root context's generator.
 */
#include "library/puzzle_access.h"

#include "scene/db.h"
#include "scene/element.h"
#include "script/path_walk.h"
#include "script/value_ops.h"

namespace oxa {

Value NamedValue(TOxaElement& e, const std::string& upper_name) {
  Value v;
  // Whatever GetValue left in v after a failed lookup is replaced by Empty.
  if (!e.GetValue(upper_name, v)) v = Value::Empty();
  return v;
}

int IntegerOf(const Value& v) {
  // References give 0 before ToInteger is tried, so they never convert to a number.
  if (v.kind == ValueKind::kElementRef) return 0;
  std::int32_t out = 0;
  return ToInteger(v, out) ? out : 0;
}

int NamedInt(TOxaElement& e, const std::string& upper_name) {
  return IntegerOf(NamedValue(e, upper_name));
}

TOxaElement* NamedElement(TOxaElement& e, const std::string& upper_name) {
  return ElementOf(NamedValue(e, upper_name), e);
}

void SetNamed(TOxaElement& e, const std::string& upper_name, const Value& v) {
  e.SetValue(upper_name, v);
}

void SetNamedInt(TOxaElement& e, const std::string& upper_name, int v) {
  SetNamed(e, upper_name, Value::Integer(v));
}

Value PathValue(TOxaElement& start, const std::string& path) {
  Value v;
  const ElementHandles* handles = HandlesOf(start);
  // The walk starts from the element's own link; a missing handle set or an unwalkable path both
  // read as Empty.
  if (!handles || !ReadPath(*handles, &start.Link(), path, nullptr, v)) v = Value::Empty();
  return v;
}

int PathInt(TOxaElement& start, const std::string& path) {
  return IntegerOf(PathValue(start, path));
}

TOxaElement* PathElement(TOxaElement& start, const std::string& path) {
  return ElementOf(PathValue(start, path), start);
}

void WritePathValue(TOxaElement& start, const std::string& path, const Value& v) {
  // Without handles the write is dropped silently.
  if (const ElementHandles* handles = HandlesOf(start))
    WritePath(*handles, &start.Link(), path, v, nullptr);
}

bool IsZero(const Value& v, const TOxaElement& in) {
  switch (v.kind) {
    case ValueKind::kEmpty:
      return true;
    case ValueKind::kElementRef:
      // A reference counts as zero only when it no longer resolves to an element for `in`.
      return ElementOf(v, in) == nullptr;
    default:
      return EqualsNumber(v, 0);
  }
}

bool EqualsNumber(const Value& v, int n) {
  if (v.kind == ValueKind::kElementRef) return false;
  int cmp = 1;
  // cmp starts at 1, so the result is false unless CompareValues succeeds and reports equality.
  return CompareValues(v, Value::Integer(n), cmp) && cmp == 0;
}

int Alpha(TOxaElement& e) {
  Value v;
  // Elements without a colour of their own count as opaque.
  return e.GetValue("HXTRANS", v) ? IntegerOf(v) : 255;
}

void SetAlpha(TOxaElement& e, int alpha) {
  // Only the low byte is stored: 300 becomes 44 and -50 becomes 206.
  SetNamedInt(e, "HXTRANS", alpha & 0xFF);
}

int RandomDraw(const TOxaElement& e, int range) {
  // A range of 0 returns 0 without drawing, so the generator's sequence does not advance.
  if (range == 0 || e.Root() == nullptr) return 0;
  RandomGenerator& random = e.Root()->Context().script.random;
  return static_cast<int>(random.Below(static_cast<std::uint32_t>(range)));
}

}  // namespace oxa
