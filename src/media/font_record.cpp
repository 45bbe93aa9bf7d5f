#include "media/font_record.h"

namespace oxa {

namespace {

// The record up to its picture, which `read_sheet` reads.
template <class ReadSheet>
bool ParseWith(const std::vector<std::uint8_t>& data, FontRecord& out, ReadSheet read_sheet) {
  ByteReader r(data.data(), data.size());
  FontRecord font;
  std::int32_t count = 0;
  if (!r.U8(font.first) || !r.Skip(3) || !r.I32(font.spacing) || !r.Skip(4) || !r.I32(count))
    return false;
  if (count < 0 || static_cast<std::size_t>(count) > r.Remaining() / 8) return false;
  font.glyphs.resize(static_cast<std::size_t>(count));
  for (GlyphSize& glyph : font.glyphs) {
    if (!r.I32(glyph.width) || !r.I32(glyph.height)) return false;
  }
  if (!read_sheet(r, font.sheet)) return false;
  if (font.sheet.pattern_count < count) return false;
  out = std::move(font);
  return true;
}

}  // namespace

bool ParseFontRecord(const std::vector<std::uint8_t>& data, FontRecord& out) {
  return ParseWith(data, out, [](ByteReader& r, PatternSheet& s) { return ReadImageStream(r, s); });
}

bool ParseFontHeader(const std::vector<std::uint8_t>& data, FontRecord& out) {
  return ParseWith(data, out,
                   [](ByteReader& r, PatternSheet& s) { return ReadImageStreamHeader(r, s); });
}

std::vector<std::uint8_t> BuildFontRecord(std::uint8_t first, std::int32_t spacing,
                                          const std::vector<GlyphSize>& glyphs,
                                          const std::vector<std::uint8_t>& image_stream) {
  std::vector<std::uint8_t> out(4, 0);  // first character, 3 reserved
  out[0] = first;
  auto put32 = [&out](std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  };
  put32(spacing);
  put32(0);
  put32(static_cast<std::int32_t>(glyphs.size()));
  for (const GlyphSize& g : glyphs) {
    put32(g.width);
    put32(g.height);
  }
  out.insert(out.end(), image_stream.begin(), image_stream.end());
  return out;
}

}  // namespace oxa
