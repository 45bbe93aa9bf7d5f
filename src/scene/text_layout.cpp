/*
 * Builds the display text used by text boxes, where each line ends with a byte 0. SplitLines turns
 * CR LF pairs and the two-character sequence backslash n into line ends. WrapWords re-flows words
 * into lines no wider than max_width, measuring each piece with the caller's width function.
 */
#include "scene/text_layout.h"

#include <algorithm>
#include <vector>

namespace oxa {

std::string SplitLines(const std::string& text) {
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t crlf = text.find("\r\n", pos);
    const size_t slash_n = text.find("\\n", pos);
    // Taking the minimum picks whichever break comes first, and it is npos only when neither is
    // found; "a\r\nb" becomes "a\0b\0".
    const size_t brk = std::min(crlf, slash_n);
    if (brk == std::string::npos) {
      out.append(text, pos, std::string::npos);
      out.push_back('\0');
      return out;
    }
    out.append(text, pos, brk - pos);
    out.push_back('\0');
    // Both break markers are two characters long.
    pos = brk + 2;
  }
}

std::string WrapWords(const std::string& lines, double max_width,
                      const std::function<double(const std::string&)>& width_of) {
  // The byte 0 ending the last line is a terminator, not a word gap.
  std::string input = lines;
  if (!input.empty() && input.back() == '\0') input.pop_back();
  std::vector<std::string> words;
  std::string word;
  for (char c : input) {
    // Inner byte 0s split words just like spaces, so wrapping re-flows across earlier line ends;
    // two spaces in a row produce an empty word.
    if (c == ' ' || c == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  words.push_back(word);

  const double space_width = width_of(" ");
  std::string out;
  size_t line_start = 0;
  double line_width = 0;
  for (const std::string& w : words) {
    const bool line_empty = out.size() == line_start;
    const std::string piece = line_empty ? w : " " + w;
    const double piece_width = width_of(piece);
    // A word that starts a line is never split, even if it is wider than max_width.
    if (!line_empty && line_width + piece_width > max_width) {
      out.push_back('\0');
      line_start = out.size();
      out += w;
      // The space is subtracted because the piece included one: with a space of 5 and " bbb"
      // measuring 65, the new line starts at 60.
      line_width = piece_width - space_width;
    } else {
      out += piece;
      line_width += piece_width;
    }
  }
  // The result has no closing byte 0.
  return out;
}

}  // namespace oxa
