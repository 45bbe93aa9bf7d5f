// The picture of a font record: patterns laid out in cells of one or more
// textures, pixels in one of eleven packed formats.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/canvas.h"

namespace oxa {

inline constexpr std::size_t kImageStreamHeaderSize = 33;
inline constexpr std::uint8_t kPixelFormatA8R8G8B8 = 5;
inline constexpr std::uint8_t kPixelFormatA8 = 10;

// Patterns cut out of the stream's textures and laid side by side in a grid
// of up to 16 columns, ready for Canvas::LoadImage.
struct PatternSheet {
  Bitmap bitmap;
  int pattern_width = 0;
  int pattern_height = 0;
  int pattern_count = 0;
};

inline constexpr int kSheetColumns = 16;

// Reads one stream at the reader's position; false on any inconsistency.
bool ReadImageStream(ByteReader& reader, PatternSheet& out);
// The pattern size and count of the stream at the reader's position, its
// pixels left unread; false exactly when ReadImageStream would fail on the
// whole stream. `unread_after` counts the stream's bytes past the reader's
// end, for a record unpacked only up to its pixels.
bool ReadImageStreamHeader(ByteReader reader, PatternSheet& out, std::size_t unread_after = 0);

// Bytes per pixel of a format code; 0 for an unknown code.
int PixelFormatBytes(std::uint8_t format);
// One stored pixel (little-endian `value`) as ARGB.
Argb DecodePixel(std::uint8_t format, std::uint32_t value);

// Writes patterns (each pattern_width x pattern_height, ARGB) as a stream of
// format 5 or 10, one pattern per cell, cells equal to the pattern size.
std::vector<std::uint8_t> EncodeImageStream(const std::vector<Bitmap>& patterns, int pattern_width,
                                            int pattern_height, std::uint8_t format,
                                            int texture_side);

}  // namespace oxa
