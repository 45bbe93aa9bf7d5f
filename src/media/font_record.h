// Font record of the resource archive (kind 3): first character, spacing,
// glyph sizes and the glyph picture as an image stream.
#pragma once

#include <cstdint>
#include <vector>

#include "media/image_stream.h"
#include "platform/load_result.h"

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

// Refused, saying why, when the data is short, inconsistent, or has fewer
// patterns than glyphs.
LoadResult ParseFontRecord(const std::vector<std::uint8_t>& data, FontRecord& out);
// The same checks and fields, but the sheet's bitmap is left empty (the
// picture is decoded when the font is first drawn). `data` may be the start
// of a record of `record_size` bytes (0: all of it); the sizes are checked
// against the whole record.
LoadResult ParseFontHeader(const std::vector<std::uint8_t>& data, FontRecord& out,
                           std::size_t record_size = 0);
// How many bytes at the start of a record of `record_size` bytes
// ParseFontHeader reads, from at least its first kFontFixedSize bytes.
inline constexpr std::size_t kFontFixedSize = 16;
std::size_t FontHeaderSize(const std::vector<std::uint8_t>& head, std::size_t record_size);
// ParseFontRecord of a record still packed (zlib) as the archive holds it.
LoadResult ParsePackedFontRecord(const std::vector<std::uint8_t>& packed,
                                 std::size_t unpacked_size, FontRecord& out);
// ParseFontHeader of a record still packed (zlib) as the archive holds it,
// unpacking only the start it reads.
LoadResult ParsePackedFontHeader(const std::vector<std::uint8_t>& packed,
                                 std::size_t unpacked_size, FontRecord& out);

// The unpacked record bytes for the given parts (used by the font baker).
std::vector<std::uint8_t> BuildFontRecord(std::uint8_t first, std::int32_t spacing,
                                          const std::vector<GlyphSize>& glyphs,
                                          const std::vector<std::uint8_t>& image_stream);

}  // namespace oxa
