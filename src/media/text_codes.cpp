#include "media/text_codes.h"

#include <optional>

namespace oxa {
namespace {

std::optional<Argb> ParseHex8(const std::string& text, std::size_t at) {
  Argb value = 0;
  for (std::size_t i = at; i < at + 8; ++i) {
    char c = text[i];
    int digit = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<Argb>(digit);
  }
  return value;
}

// Applies a code at `i` when there is one; true when it was consumed.
bool ReadCode(const std::string& text, std::size_t i, Argb& top, Argb& bottom) {
  if (i + kColourCodeLength + 2 > text.size()) return false;
  char a = text[i], b = text[i + 1];
  std::optional<Argb> value = ParseHex8(text, i + 2);
  if (a == '#' && b == '$') {
    top = value.value_or(top);
  } else if (a == '&' && b == '$') {
    bottom = value.value_or(bottom);
  } else if (a == '0' && b == 'x') {
    // Both colours follow the bottom one, also when the number is invalid.
    bottom = value.value_or(bottom);
    top = bottom;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void WalkText(const std::string& text, Argb& top, Argb& bottom,
              const std::function<void(std::uint8_t)>& on_char) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (ReadCode(text, i, top, bottom)) {
      i += kColourCodeLength;
      continue;
    }
    on_char(static_cast<std::uint8_t>(text[i]));
    ++i;
  }
}

}  // namespace oxa
