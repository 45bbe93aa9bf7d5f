/*
 * Parses an optionally signed decimal or '$'-prefixed hexadecimal number into a 32-bit colour.
 * Missing digits, stray characters and out-of-range values are rejected.
 */
#include "scene/star_colour_text.h"

#include <string>

#include "script/text_utils.h"

namespace oxa {

namespace {

int DigitValue(char ch, int base) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (base == 16 && ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (base == 16 && ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadStarColour(std::string_view text, std::uint32_t& out) {
  const std::string t = TrimBlanks(text);
  size_t p = 0;
  bool negative = false;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
  int base = 10;
  if (p < t.size() && t[p] == '$') base = 16, ++p;
  if (p >= t.size()) return false;
  std::int64_t v = 0;
  for (; p < t.size(); ++p) {
    const int d = DigitValue(t[p], base);
    if (d < 0) return false;
    v = v * base + d;
    // Stops once the value exceeds what either base can still map into 32 bits. 2147483648 is kept
    // so that -2147483648 reads, but unsigned it fails below.
    if (v > (base == 16 ? 0xFFFFFFFFLL : 2147483648LL)) return false;
  }
  // A hexadecimal text names a 32-bit pattern: $FFFFFFFF is -1.
  if (base == 16) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  // The sign applies after wrapping: -$1 gives -1 and -$FFFFFFFF gives 1.
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
  return true;
}

}  // namespace oxa
