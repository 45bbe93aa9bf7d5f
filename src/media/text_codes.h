// Colour codes inside drawn text: "#$" + 8 hex digits sets the top colour,
// "&$" + 8 the bottom colour, "0x" + 8 both. A code is read (and not drawn)
// only when at least two more characters follow it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas.h"

namespace oxa {

inline constexpr std::size_t kColourCodeLength = 10;

// Calls `on_char` for every character to draw, with `top` and `bottom`
// updated by the codes met so far.
void WalkText(const std::string& text, Argb& top, Argb& bottom,
              const std::function<void(std::uint8_t)>& on_char);

}  // namespace oxa
