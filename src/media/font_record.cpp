/*
 * Parses and builds kind-3 font records. A record is a 16-byte fixed part (first character, three
 * skipped bytes, spacing, four skipped bytes, glyph count), then 8 bytes of width and height per
 * glyph, then an image stream. ParseWith holds the checks both parses share and takes the picture
 * reader as a callback: the full parse decodes the bitmap, and the header parse reads only the
 * stream's header. For packed records, ParsePackedFontHeader first unpacks the fixed part, asks
 * FontHeaderSize how far the header reaches, and unpacks up to there before parsing.
 * BuildFontRecord writes the same layout, each 32-bit value low byte first.
 */
#include "media/font_record.h"

#include <algorithm>

#include "media/archive.h"

namespace oxa {

namespace {

// The record up to its picture, which `read_sheet` reads.
// `unread_after` counts the record's bytes past the end of `data`.
template <class ReadSheet>
LoadResult ParseWith(const std::vector<std::uint8_t>& data, std::size_t unread_after,
                     FontRecord& out, ReadSheet read_sheet) {
  ByteReader r(data.data(), data.size());
  FontRecord font;
  std::int32_t count = 0;
  if (!r.U8(font.first) || !r.Skip(3) || !r.I32(font.spacing) || !r.Skip(4) || !r.I32(count))
    return LoadResult::Refused("font: the header is cut short");
  // The glyph sizes take 8 bytes each; checking the count first keeps the
  // allocation within the record.
  if (count < 0 || static_cast<std::size_t>(count) > (r.Remaining() + unread_after) / 8) {
    return LoadResult::Refused("font: the glyph table is cut short");
  }
  // By this point the count fits in the bytes left plus `unread_after`. For example, 40 bytes left
  // with nothing unread allow at most 5 glyphs, so a count of 6 was refused above.
  font.glyphs.resize(static_cast<std::size_t>(count));
  for (GlyphSize& glyph : font.glyphs) {
    if (!r.I32(glyph.width) || !r.I32(glyph.height)) {
      return LoadResult::Refused("font: the glyph table is cut short");
    }
  }
  // The picture reader is the only step that differs between the full parse and the header parse.
  if (!read_sheet(r, font.sheet, unread_after)) {
    return LoadResult::Refused("font: the glyph picture is damaged");
  }
  // Glyph i draws pattern i, so a sheet with fewer patterns than glyphs is refused, while extra
  // patterns are allowed.
  if (font.sheet.pattern_count < count) {
    return LoadResult::Refused("font: its picture has fewer patterns than glyphs");
  }
  // `out` is written only on success; every refusal leaves it as it was.
  out = std::move(font);
  return {};
}

LoadResult PackedDamage() { return LoadResult::Refused("font: the record's packed data is damaged"); }

}  // namespace

LoadResult ParseFontRecord(const std::vector<std::uint8_t>& data, FontRecord& out) {
  // `data` is the whole record here, so `unread_after` is 0 and the lambda ignores it.
  return ParseWith(data, 0, out, [](ByteReader& r, PatternSheet& s, std::size_t) {
    return ReadImageStream(r, s);
  });
}

LoadResult ParseFontHeader(const std::vector<std::uint8_t>& data, FontRecord& out,
                           std::size_t record_size) {
  // For example, a 1000-byte record given as its first 300 bytes leaves 700 counted as unread.
  if (record_size == 0) record_size = data.size();
  if (record_size < data.size()) return LoadResult::Refused("font: longer than its stated size");
  return ParseWith(data, record_size - data.size(), out,
                   [](ByteReader& r, PatternSheet& s, std::size_t unread_after) {
                     return ReadImageStreamHeader(r, s, unread_after);
                   });
}

std::size_t FontHeaderSize(const std::vector<std::uint8_t>& head, std::size_t record_size) {
  ByteReader r(head.data(), head.size());
  std::int32_t count = 0;
  // What cannot be read or cannot fit is refused by ParseFontHeader on the
  // fixed part alone.
  if (!r.Skip(12) || !r.I32(count) || count < 0 || record_size < kFontFixedSize ||
      static_cast<std::size_t>(count) > (record_size - kFontFixedSize) / 8)
    return std::min(record_size, kFontFixedSize);
  // The glyph count sits at offset 12. With 10 glyphs this returns 16 + 80 +
  // kImageStreamHeaderSize, capped at the record's size.
  return std::min(record_size,
                  kFontFixedSize + static_cast<std::size_t>(count) * 8 + kImageStreamHeaderSize);
}

LoadResult ParsePackedFontRecord(const std::vector<std::uint8_t>& packed,
                                 std::size_t unpacked_size, FontRecord& out) {
  std::vector<std::uint8_t> record;
  if (!InflateExact(packed.data(), packed.size(), unpacked_size, record)) return PackedDamage();
  return ParseFontRecord(record, out);
}

LoadResult ParsePackedFontHeader(const std::vector<std::uint8_t>& packed,
                                 std::size_t unpacked_size, FontRecord& out) {
  if (unpacked_size == 0) return LoadResult::Refused("font: the header is cut short");
  // The fixed part first, which says how long the glyph table is.
  std::vector<std::uint8_t> head;
  // A record shorter than the fixed part is unpacked whole, and the parse then refuses it as cut
  // short.
  std::size_t want = std::min(unpacked_size, kFontFixedSize);
  if (!InflatePrefix(packed.data(), packed.size(), want, head)) return PackedDamage();
  want = FontHeaderSize(head, unpacked_size);
  // A second prefix unpack runs only when the header reaches past the bytes already unpacked.
  if (want > head.size() && !InflatePrefix(packed.data(), packed.size(), want, head)) {
    return PackedDamage();
  }
  // The full unpacked size is passed so that the glyph count is weighed against the whole record,
  // not just the unpacked head.
  return ParseFontHeader(head, out, unpacked_size);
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
  // These are the four bytes the parse skips; they are written as zero.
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
