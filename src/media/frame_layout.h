// Frame layout of a picture: the ".an" companion names columns and rows;
// each frame goes into its own texture with a repeated-edge border.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oxa {

struct FrameLayout {
  int columns = 1;
  int rows = 1;
};

// Most frames one picture is cut into: each is a texture of its own, and a small picture
// with a large layout would otherwise make millions. Real animation sheets stay far below.
// (A frame has at least one pixel, so the picture's pixel count bounds the count too.)
inline constexpr int kMaxFrames = 4096;

struct FrameGeometry {
  int frame_width = 0;
  int frame_height = 0;
  int frame_count = 0;
  int texture_width = 0;
  int texture_height = 0;
};

// First line columns, second line rows; a missing, unreadable, zero or
// negative value means 1.
FrameLayout ParseFrameLayout(const std::vector<std::uint8_t>& text);

// The ".an" name of a picture: its last four characters replaced, whatever
// the extension's length (so "a.jpeg" pairs with "a..an").
std::string FrameLayoutName(const std::string& picture_name);

// Frame size plus 2 (the border), plus 1 more when that is odd.
int TextureSideFor(int frame_side);

// False when the layout leaves frames without pixels. A layout of more than kMaxFrames
// frames counts as missing (the picture is one frame); `too_many` then says so.
bool ComputeFrames(int width, int height, FrameLayout layout, FrameGeometry& out,
                   bool* too_many = nullptr);

}  // namespace oxa
