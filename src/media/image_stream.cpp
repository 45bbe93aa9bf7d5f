/*
 * Reads and writes a stream of packed-pixel textures from which fixed-size patterns are cut into
 * one sheet bitmap. ReadHeader takes a format byte and eight 32-bit fields. Consistent then checks
 * them against the bytes left before any pixel is touched. ReadImageStream centres each pattern in
 * its cell, decodes its pixels through the FormatFor table and DecodePixel, and lays them
 * kSheetColumns to a row in the sheet. ReadImageStreamHeader runs the same checks without reading
 * pixels. EncodeImageStream writes the same layout with cells equal to the pattern size.
 */
#include "media/image_stream.h"

#include <algorithm>

#include "media/image_decode.h"

namespace oxa {
namespace {

// One bit field of a packed pixel; DecodePixel takes the fields off the value in table order,
// lowest bits first.
struct Channel {
  char name;  // 'a', 'r', 'g', 'b', or 'x' for ignored bits
  int bits;
};

struct PixelFormat {
  // Stored bytes per pixel, also the byte count LittleEndianAt reads for one pixel.
  int bytes;
  std::vector<Channel> channels;  // from the lowest bit up
};

// Codes 0 to 10 index the table and any other code gives null, which PixelFormatBytes turns into
// 0, DecodePixel into 0 and Consistent into a refusal.
const PixelFormat* FormatFor(std::uint8_t code) {
  static const PixelFormat kFormats[] = {
      {1, {{'b', 3}, {'g', 3}, {'r', 2}}},
      {2, {{'b', 5}, {'g', 6}, {'r', 5}}},
      {4, {{'b', 8}, {'g', 8}, {'r', 8}, {'x', 8}}},
      {2, {{'b', 5}, {'g', 5}, {'r', 5}, {'x', 1}}},
      {2, {{'b', 4}, {'g', 4}, {'r', 4}, {'x', 4}}},
      {4, {{'b', 8}, {'g', 8}, {'r', 8}, {'a', 8}}},
      {2, {{'b', 5}, {'g', 5}, {'r', 5}, {'a', 1}}},
      {2, {{'b', 4}, {'g', 4}, {'r', 4}, {'a', 4}}},
      {2, {{'b', 3}, {'g', 3}, {'r', 2}, {'a', 8}}},
      {1, {{'b', 2}, {'g', 2}, {'r', 2}, {'a', 2}}},
      {1, {{'a', 8}}},
  };
  return code < std::size(kFormats) ? &kFormats[code] : nullptr;
}

struct StreamHeader {
  std::uint8_t format = 0;
  std::int32_t cell_w = 0, cell_h = 0;
  std::int32_t pattern_w = 0, pattern_h = 0, pattern_count = 0;
  std::int32_t texture_w = 0, texture_h = 0, texture_count = 0;
};

// The && chain stops at the first short read, leaving the later fields at their zero defaults and
// the call false.
bool ReadHeader(ByteReader& r, StreamHeader& h) {
  return r.U8(h.format) && r.I32(h.cell_w) && r.I32(h.cell_h) && r.I32(h.pattern_w) &&
         r.I32(h.pattern_h) && r.I32(h.pattern_count) && r.I32(h.texture_w) && r.I32(h.texture_h) &&
         r.I32(h.texture_count);
}

// Checks every value ReadImageStream relies on, so that its source pointers stay inside the
// textures counted in `remaining` and the sheet it allocates has a size SaneImageSize accepts.
bool Consistent(const StreamHeader& h, std::size_t remaining) {
  const PixelFormat* format = FormatFor(h.format);
  if (format == nullptr) return false;
  if (h.cell_w <= 0 || h.cell_h <= 0 || h.pattern_w <= 0 || h.pattern_h <= 0) return false;
  // A pattern may not be larger than its cell, so the centring offsets in ReadImageStream are
  // never negative.
  if (h.pattern_w > h.cell_w || h.pattern_h > h.cell_h) return false;
  if (h.pattern_count < 0 || h.texture_count < 0) return false;
  if (!SaneImageSize(h.texture_w, h.texture_h)) return false;
  // Cells per texture; for example a 256 x 256 texture with 32 x 32 cells gives 8 x 8 = 64, and a
  // texture narrower or shorter than one cell gives 0, which is refused.
  std::int64_t cells = static_cast<std::int64_t>(h.texture_w / h.cell_w) * (h.texture_h / h.cell_h);
  // Each pattern index must land in a cell of a stored texture; the product is taken in 64 bits.
  if (cells <= 0 || h.pattern_count > cells * h.texture_count) return false;
  std::int64_t texture_bytes = static_cast<std::int64_t>(h.texture_w) * h.texture_h * format->bytes;
  // All textures must fit in the bytes left; with no textures, the line above has already forced
  // pattern_count to 0.
  if (h.texture_count > 0 &&
      static_cast<std::uint64_t>(texture_bytes) * h.texture_count > remaining)
    return false;
  // Sheet size in cells; for example 20 patterns give 2 rows of 16 columns, and the sheet is then
  // 16 x pattern_w by 2 x pattern_h.
  int rows = (h.pattern_count + kSheetColumns - 1) / kSheetColumns;
  int columns = std::min(h.pattern_count, kSheetColumns);
  return h.pattern_count == 0 || SaneImageSize(static_cast<std::int64_t>(columns) * h.pattern_w,
                                               static_cast<std::int64_t>(rows) * h.pattern_h);
}

}  // namespace

int PixelFormatBytes(std::uint8_t format) {
  const PixelFormat* f = FormatFor(format);
  return f ? f->bytes : 0;
}

// Channels the format lacks stay at 255, so format 10 gives white with alpha, and formats with
// only 'x' bits come out opaque.
Argb DecodePixel(std::uint8_t format, std::uint32_t value) {
  const PixelFormat* f = FormatFor(format);
  if (f == nullptr) return 0;
  std::uint32_t a = 255, r = 255, g = 255, b = 255;
  for (const Channel& c : f->channels) {
    // A channel of at most 8 bits, so the mask fits and the scaling below cannot overflow.
    std::uint32_t max = (1u << c.bits) - 1;
    std::uint32_t v = value & max;
    value >>= c.bits;
    // Rounds to 0..255; for example a 5-bit 16 gives (16 x 255 + 15) / 31 = 132.
    std::uint32_t scaled = (v * 255 + max / 2) / max;
    if (c.name == 'a') a = scaled;
    if (c.name == 'r') r = scaled;
    if (c.name == 'g') g = scaled;
    if (c.name == 'b') b = scaled;
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// The reader is a copy, so the caller's position does not move; bytes past its end count through
// unread_after, so a record unpacked only up to its pixels passes the same size check.
bool ReadImageStreamHeader(ByteReader reader, PatternSheet& out, std::size_t unread_after) {
  StreamHeader h;
  if (!ReadHeader(reader, h) || !Consistent(h, reader.Remaining() + unread_after)) return false;
  // Reset first, so a stale bitmap from an earlier read does not survive; the bitmap stays empty
  // here.
  out = PatternSheet{};
  out.pattern_width = h.pattern_w;
  out.pattern_height = h.pattern_h;
  out.pattern_count = h.pattern_count;
  return true;
}

bool ReadImageStream(ByteReader& reader, PatternSheet& out) {
  StreamHeader h;
  if (!ReadHeader(reader, h) || !Consistent(h, reader.Remaining())) return false;
  int bytes = PixelFormatBytes(h.format);
  // These divisions are nonzero because Consistent refused any texture holding no whole cell.
  int columns_per_texture = h.texture_w / h.cell_w;
  int cells_per_texture = columns_per_texture * (h.texture_h / h.cell_h);
  // At least one column and row, so a stream with no patterns still gives a one-pattern, all-zero
  // bitmap.
  int sheet_columns = std::max(1, std::min(h.pattern_count, kSheetColumns));
  int sheet_rows = (h.pattern_count + kSheetColumns - 1) / kSheetColumns;
  out = PatternSheet{};
  out.pattern_width = h.pattern_w;
  out.pattern_height = h.pattern_h;
  out.pattern_count = h.pattern_count;
  out.bitmap.width = sheet_columns * h.pattern_w;
  out.bitmap.height = std::max(1, sheet_rows) * h.pattern_h;
  out.bitmap.pixels.assign(static_cast<std::size_t>(out.bitmap.width) * out.bitmap.height, 0);
  // The textures follow the header back to back, in the order their patterns are numbered.
  const std::uint8_t* base = reader.Here();
  std::size_t texture_bytes = static_cast<std::size_t>(h.texture_w) * h.texture_h * bytes;
  // Centres the pattern in its cell; for example a 34-pixel cell and a 32-pixel pattern give an
  // offset of 1.
  int offset_x = (h.cell_w - h.pattern_w) / 2;
  int offset_y = (h.cell_h - h.pattern_h) / 2;
  for (int i = 0; i < h.pattern_count; ++i) {
    // Pattern i sits in texture i / cells_per_texture, at cell i % cells_per_texture, counted row
    // by row.
    const std::uint8_t* texture = base + (i / cells_per_texture) * texture_bytes;
    int cell = i % cells_per_texture;
    int src_x = (cell % columns_per_texture) * h.cell_w + offset_x;
    int src_y = (cell / columns_per_texture) * h.cell_h + offset_y;
    // Sheet position; for example pattern 17 goes to column 1, row 1.
    int dst_x = (i % kSheetColumns) * h.pattern_w;
    int dst_y = (i / kSheetColumns) * h.pattern_h;
    for (int y = 0; y < h.pattern_h; ++y) {
      const std::uint8_t* row =
          texture + (static_cast<std::size_t>(src_y + y) * h.texture_w + src_x) * bytes;
      for (int x = 0; x < h.pattern_w; ++x) {
        out.bitmap.At(dst_x + x, dst_y + y) =
            DecodePixel(h.format, LittleEndianAt(row + x * bytes, bytes));
      }
    }
  }
  // Moves past every texture, cells left empty included; Consistent has already checked that they
  // all fit.
  return reader.Skip(texture_bytes * h.texture_count);
}

// Any format other than kPixelFormatA8 is written with 4-byte pixels.
std::vector<std::uint8_t> EncodeImageStream(const std::vector<Bitmap>& patterns, int pattern_width,
                                            int pattern_height, std::uint8_t format,
                                            int texture_side) {
  int bytes = format == kPixelFormatA8 ? 1 : 4;
  // At least one cell per side, so a pattern larger than texture_side still gets a cell, and the
  // texture is widened below to hold it.
  int columns = std::max(1, texture_side / pattern_width);
  int rows = std::max(1, texture_side / pattern_height);
  int texture_w = std::max(texture_side, pattern_width);
  int texture_h = std::max(texture_side, pattern_height);
  // For example side 256 and 40 x 30 patterns give 6 x 8 = 48 cells per texture, so 100 patterns
  // need 3 textures.
  int per_texture = columns * rows;
  int count = static_cast<int>(patterns.size());
  int textures = (count + per_texture - 1) / per_texture;
  std::vector<std::uint8_t> out;
  auto put32 = [&out](std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  };
  out.push_back(format);
  // The cell size is written equal to the pattern size, so ReadImageStream centres with offset 0.
  for (std::int32_t v : {pattern_width, pattern_height, pattern_width, pattern_height, count,
                         texture_w, texture_h, textures})
    put32(v);
  std::size_t start = out.size();
  // Zero-filled, so unused cells and areas outside a smaller bitmap stay 0.
  out.resize(start + static_cast<std::size_t>(texture_w) * texture_h * bytes * textures, 0);
  for (int i = 0; i < count; ++i) {
    const Bitmap& pattern = patterns[static_cast<std::size_t>(i)];
    int cell = i % per_texture;
    std::size_t texture =
        start + static_cast<std::size_t>(i / per_texture) * texture_w * texture_h * bytes;
    int x0 = (cell % columns) * pattern_width;
    int y0 = (cell / columns) * pattern_height;
    // A bitmap smaller than the declared pattern size leaves the rest of its cell zero; a larger
    // one is cropped.
    for (int y = 0; y < pattern_height && y < pattern.height; ++y) {
      for (int x = 0; x < pattern_width && x < pattern.width; ++x) {
        Argb p = pattern.At(x, y);
        std::size_t at = texture + (static_cast<std::size_t>(y0 + y) * texture_w + x0 + x) * bytes;
        if (bytes == 1) {
          // Format 10 keeps only the alpha byte.
          out[at] = static_cast<std::uint8_t>(p >> 24);
        } else {
          // Little-endian bytes B, G, R, A, matching format 5's channels taken from the lowest bit
          // up.
          for (int b = 0; b < 4; ++b) out[at + b] = static_cast<std::uint8_t>(p >> (8 * b));
        }
      }
    }
  }
  return out;
}

}  // namespace oxa
