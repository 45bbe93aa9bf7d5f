// Turning a text into lines for drawing: explicit breaks and word wrapping.
// Lines are separated by the byte 0.
#pragma once

#include <functional>
#include <string>

namespace oxa {

// Breaks at every CR LF and every backslash-n (whichever comes first each
// time); every line, the last included, ends with a byte 0.
std::string SplitLines(const std::string& text);

// Rebuilds split lines word by word: words are separated by a space or a
// byte 0, and a line is broken before a word that would make it wider than
// max_width. A word wider than the box stays whole on a line of its own.
std::string WrapWords(const std::string& lines, double max_width,
                      const std::function<double(const std::string&)>& width_of);

}  // namespace oxa
