// Font record of the resource archive (kind 3): first character, spacing,
// glyph sizes and the glyph picture as an image stream.
#pragma once

#include <cstdint>
#include <vector>

#include "media/image_stream.h"

namespace oxa {

struct GlyphSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct FontRecord {
  std::uint8_t first = 0;
  std::int32_t spacing = 0;
  std::vector<GlyphSize> glyphs;
  PatternSheet sheet;  // glyph i is pattern i
};

// False when the data is short, inconsistent, or has fewer patterns than glyphs.
bool ParseFontRecord(const std::vector<std::uint8_t>& data, FontRecord& out);
// The same checks and fields, but the sheet's bitmap is left empty (the
// picture is decoded when the font is first drawn).
bool ParseFontHeader(const std::vector<std::uint8_t>& data, FontRecord& out);

// The unpacked record bytes for the given parts (used by the font baker).
std::vector<std::uint8_t> BuildFontRecord(std::uint8_t first, std::int32_t spacing,
                                          const std::vector<GlyphSize>& glyphs,
                                          const std::vector<std::uint8_t>& image_stream);

}  // namespace oxa
