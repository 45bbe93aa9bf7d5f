// The background picture of a screen or an animation, named by ImBack; a
// loaded background also gives the element its size.
#pragma once

#include <cstdint>
#include <string>

namespace oxa {

struct TOxaIm;
class TOxaElement;

// Requests the named picture into `background` through the owner's game
// context and, once it is loaded, copies its frame size. Without an image
// manager (tools reading a game file) nothing changes; an empty name means
// no background.
void SetBackground(const TOxaElement& owner, const std::string& name, TOxaIm*& background,
                   std::int32_t& size_x, std::int32_t& size_y);
// What ImBack reads: the picture's record name, or the name as written.
std::string BackgroundName(const TOxaIm* background, const std::string& written);

}  // namespace oxa
