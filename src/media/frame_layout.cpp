/*
 * Reads a picture's ".an" companion into a column count and a row count, and cuts the picture into
 * equal frames. Each frame gets a texture side with room for a border. ParseFrameLayout splits off
 * the first two lines and ParseCount reads each one. ComputeFrames then divides the picture size
 * by the layout, falling back to one frame above kMaxFrames.
 */
#include "media/frame_layout.h"

#include <charconv>
#include <cstdint>

namespace oxa {
namespace {

int ParseCount(const std::string& line) {
  size_t begin = line.find_first_not_of(" \t");
  size_t end = line.find_last_not_of(" \t\r");
  // A blank or whitespace-only line counts as 1.
  if (begin == std::string::npos) return 1;
  int value = 0;
  const char* first = line.data() + begin;
  const char* last = line.data() + end + 1;
  // One leading plus sign is skipped, because from_chars does not accept it.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Trailing text, overflow, zero or a negative value all give 1, so "12x" reads as 1.
  if (ec != std::errc() || ptr != last || value <= 0) return 1;
  return value;
}

}  // namespace

FrameLayout ParseFrameLayout(const std::vector<std::uint8_t>& text) {
  std::string all(text.begin(), text.end());
  std::string lines[2];
  size_t start = 0;
  for (std::string& line : lines) {
    // With fewer than two lines, the rest stay empty and read as 1.
    if (start > all.size()) break;
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    line = all.substr(start, end - start);
    start = end + 1;
  }
  return FrameLayout{ParseCount(lines[0]), ParseCount(lines[1])};
}

std::string FrameLayoutName(const std::string& picture_name) {
  std::string base =
      picture_name.size() >= 4 ? picture_name.substr(0, picture_name.size() - 4) : "";
  return base + ".an";
}

int TextureSideFor(int frame_side) {
  int side = frame_side + 2;
  // For example, 31 becomes 33 and then 34, while 30 becomes 32.
  return side % 2 == 0 ? side : side + 1;
}

bool ComputeFrames(int width, int height, FrameLayout layout, FrameGeometry& out,
                   bool* too_many) {
  if (layout.columns <= 0 || layout.rows <= 0) return false;
  const bool over = std::int64_t{layout.columns} * layout.rows > kMaxFrames;
  if (too_many) *too_many = over;
  // For example, a 100 x 100 layout is 10000 frames, so the whole picture becomes one frame.
  if (over) layout = FrameLayout{};
  // Integer division drops leftover pixels: 100 pixels in 3 columns gives 33-pixel frames.
  out.frame_width = width / layout.columns;
  out.frame_height = height / layout.rows;
  if (out.frame_width <= 0 || out.frame_height <= 0) return false;
  out.frame_count = layout.columns * layout.rows;
  out.texture_width = TextureSideFor(out.frame_width);
  out.texture_height = TextureSideFor(out.frame_height);
  return true;
}

}  // namespace oxa
