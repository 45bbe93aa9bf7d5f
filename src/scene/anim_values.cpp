// The named values an animation adds for scripts: where its first (or n-th)
// sprite of the current frame stands, and the frame count.
#include <charconv>

#include "scene/anim.h"

namespace oxa {

namespace {

// The number between "KEYX[" and the last character; false when it is not
// a decimal integer.
bool ParseSpriteIndex(const std::string& name, std::int64_t& n) {
  if (name.size() < 7) return false;
  const char* first = name.data() + 5;
  const char* last = name.data() + name.size() - 1;
  if (first < last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, n);
  return ec == std::errc() && end == last;
}

}  // namespace

bool TOxaAnim::AnimValue(const std::string& upper_name, PropValue& out) const {
  AnimValueKind kind;
  return AnimValue(upper_name, out, kind);
}

bool TOxaAnim::AnimValue(const std::string& name, PropValue& out, AnimValueKind& kind) const {
  out = PropValue{};
  if (name == "COUNT") {
    kind = AnimValueKind::kInteger;
    out.i = FrameCount();
    return true;
  }
  const bool indexed_x = name.starts_with("KEYX[");
  const bool indexed_y = name.starts_with("KEYY[");
  std::int64_t n = 1;
  if (indexed_x || indexed_y) {
    if (!ParseSpriteIndex(name, n)) return false;
  } else if (name != "KEYX" && name != "KEYY" && name != "KEYANG" && name != "KEYSCALE" &&
             name != "KEYAN") {
    return false;
  }
  // Out of range (no such frame or sprite) reads as the Byte 0.
  kind = AnimValueKind::kByteZero;
  if (pos < 0 || pos >= FrameCount()) return true;
  const AnimFrame& frame = frames_[pos];
  if (n < 1 || n > static_cast<std::int64_t>(frame.size())) return true;
  const FrameSprite& sprite = frame[n - 1];
  kind = AnimValueKind::kFloat;
  if (indexed_x || name == "KEYX") {
    out.f = GetAbsX() + sprite.x;
  } else if (indexed_y || name == "KEYY") {
    out.f = GetAbsY() + sprite.y;
  } else if (name == "KEYANG") {
    out.f = sprite.angle;
  } else if (name == "KEYSCALE") {
    out.f = sprite.scale;
  } else {
    kind = AnimValueKind::kInteger;
    out.i = sprite.pattern;
  }
  return true;
}

bool TOxaAnim::GetValue(const std::string& name, Value& out, ElementNameMemo* memo) {
  if (TOxaElement::GetValue(name, out, memo)) return true;
  PropValue v;
  AnimValueKind kind;
  if (!AnimValue(name, v, kind)) return false;
  switch (kind) {
    case AnimValueKind::kFloat:
      out = Value::Float(static_cast<double>(v.f));
      break;
    case AnimValueKind::kInteger:
      out = Value::Integer(static_cast<std::int32_t>(v.i));
      break;
    case AnimValueKind::kByteZero:
      out = Value::Byte(0);
      break;
  }
  return true;
}

}  // namespace oxa
