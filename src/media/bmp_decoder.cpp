// Windows BMP: 1, 4, 8, 16, 24 and 32 bits, uncompressed or with bit
// fields, bottom-up (positive height) or top-down (negative height); 4 and
// 8 bits also run-length compressed (bottom-up only, as the format has it).
#include <algorithm>
#include <array>

#include "media/bmp_run_length.h"
#include "media/image_decode.h"
#include "platform/byte_reader.h"

namespace oxa {
namespace {

// Values of the header's compression field; the 12-byte core header has none, so it stays kBiRgb.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;

struct BmpInfo {
  std::uint32_t pixel_offset = 0;
  std::uint32_t header_size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows stored top-down
  std::uint16_t bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colours_used = 0;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
};

// After 'BM' it skips the file size and two reserved fields. A 12-byte core header has 16-bit
// sizes, and its height is read as signed. Other headers under 40 bytes are refused. Skip(12)
// passes the image size and two resolutions, and Skip(4) the important-colour count, leaving a
// 40-byte header's reader at byte 54.
bool ReadInfo(ByteReader& r, BmpInfo& info) {
  std::uint8_t b = 0, m = 0;
  if (!r.U8(b) || !r.U8(m) || b != 'B' || m != 'M') return false;
  if (!r.Skip(8) || !r.U32(info.pixel_offset) || !r.U32(info.header_size)) return false;
  std::uint16_t planes = 0;
  if (info.header_size == 12) {
    std::uint16_t w = 0, h = 0;
    if (!r.U16(w) || !r.U16(h) || !r.U16(planes) || !r.U16(info.bits)) return false;
    info.width = w;
    info.height = static_cast<std::int16_t>(h);
    return true;
  }
  if (info.header_size < 40) return false;
  std::int32_t w = 0, h = 0;
  if (!r.I32(w) || !r.I32(h) || !r.U16(planes) || !r.U16(info.bits) || !r.U32(info.compression) ||
      !r.Skip(12) || !r.U32(info.colours_used) || !r.Skip(4))
    return false;
  info.width = w;
  info.height = h;
  if (info.compression == kBiBitfields) {
    // Masks sit inside larger headers and right after a 40-byte one.
    std::size_t count = info.header_size >= 56 ? 4 : 3;
    for (std::size_t i = 0; i < count; ++i) {
      if (!r.U32(info.masks[i])) return false;
    }
  }
  return true;
}

// Moves the masked field down to bit 0 and scales it to 0..255 with rounding. Example: mask 0x7C00
// gives shift 10 and max 31; a field of 16 gives (16*255+15)/31 = 132. A zero mask yields 255, so
// a missing alpha mask means opaque, and it also keeps the shift loop from running forever.
std::uint8_t ScaleMasked(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 255;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  std::uint64_t max = mask >> shift;
  std::uint64_t v = (value & mask) >> shift;
  return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
}

using Palette = std::vector<Argb>;

// Core headers store 3-byte BGR entries, others 4-byte BGRx. The count comes from colours_used, or
// else 2^bits, capped at 256. All 256 slots start opaque black, so an index beyond the file's
// entries reads black. The palette follows the header, plus the 12 mask bytes a 40-byte bitfields
// header carries.
bool ReadPalette(const std::uint8_t* data, std::size_t size, const BmpInfo& info, Palette& pal) {
  std::size_t entry_size = info.header_size == 12 ? 3 : 4;
  std::size_t count = info.colours_used != 0 ? info.colours_used : (1u << info.bits);
  count = std::min<std::size_t>(count, 256);
  ByteReader r(data, size);
  std::size_t start = 14 + static_cast<std::size_t>(info.header_size);
  if (info.compression == kBiBitfields && info.header_size == 40) start += 12;
  if (!r.Seek(start)) return false;
  pal.assign(256, MakeArgb(255, 0, 0, 0));
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t bgr[4] = {};
    if (!r.Raw(bgr, entry_size)) return false;
    pal[i] = MakeArgb(255, bgr[2], bgr[1], bgr[0]);
  }
  return true;
}

// The leftmost pixel sits in a byte's high bits. At 4 bits: per_byte 2, x=0 shifts 4, x=1 shifts
// 0. At 1 bit, x=0 shifts 7.
void DecodeIndexedRow(const std::uint8_t* row, int bits, const Palette& pal, Argb* out,
                      std::uint8_t* indices, int width) {
  const int per_byte = 8 / bits;
  const int mask = (1 << bits) - 1;
  for (int x = 0; x < width; ++x) {
    const int shift = 8 - bits * (x % per_byte + 1);
    const std::uint8_t index = static_cast<std::uint8_t>((row[x / per_byte] >> shift) & mask);
    indices[x] = index;
    out[x] = pal[index];
  }
}

// Reads 2 or 4 bytes a pixel. any_alpha is set by any non-zero alpha, including the 255 that a
// zero alpha mask yields.
void DecodeMaskedRow(const std::uint8_t* row, const BmpInfo& info, Argb* out, int width,
                     bool& any_alpha) {
  const int bytes = info.bits / 8;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t v = LittleEndianAt(row + x * bytes, bytes);
    const std::uint8_t a = ScaleMasked(v, info.masks[3]);
    out[x] = MakeArgb(a, ScaleMasked(v, info.masks[0]), ScaleMasked(v, info.masks[1]),
                      ScaleMasked(v, info.masks[2]));
    if (a != 0) any_alpha = true;
  }
}

// Plain 16 bits: 5 bits each of red, green and blue.
void Decode555Row(const std::uint8_t* row, Argb* out, int width) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t v = LittleEndianAt(row + x * 2, 2);
    out[x] = MakeArgb(255, ScaleMasked(v, 0x7C00), ScaleMasked(v, 0x03E0), ScaleMasked(v, 0x001F));
  }
}

// Stored order is blue, green, red.
void Decode24Row(const std::uint8_t* row, Argb* out, int width) {
  for (int x = 0; x < width; ++x, row += 3) out[x] = MakeArgb(255, row[2], row[1], row[0]);
}

// The fourth byte is taken as alpha; OR-ing them notes whether any is non-zero, for the opaque
// fallback in DecodeBmp.
void Decode32Row(const std::uint8_t* row, Argb* out, int width, bool& any_alpha) {
  std::uint8_t alpha_seen = 0;
  for (int x = 0; x < width; ++x, row += 4) {
    out[x] = MakeArgb(row[3], row[2], row[1], row[0]);
    alpha_seen |= row[3];
  }
  if (alpha_seen != 0) any_alpha = true;
}

// One stored row into bitmap row y; the branch is taken once per row so
// that the pixel loops stay tight.
void DecodeRow(const std::uint8_t* row, const BmpInfo& info, const Palette& pal, int y,
               DecodedImage& out, bool& any_alpha) {
  // Indexed rows also keep their palette indices in out.indices at the same row y.
  const int width = out.bitmap.width;
  Argb* target = &out.bitmap.At(0, y);
  if (info.bits <= 8) {
    DecodeIndexedRow(row, info.bits, pal, target, &out.indices[static_cast<std::size_t>(y) * width],
                     width);
  } else if (info.compression == kBiBitfields) {
    DecodeMaskedRow(row, info, target, width, any_alpha);
  } else if (info.bits == 16) {
    Decode555Row(row, target, width);
  } else if (info.bits == 24) {
    Decode24Row(row, target, width);
  } else {
    Decode32Row(row, target, width, any_alpha);
  }
}

// Run-length is accepted only with a positive height, since that data is laid out bottom-up.
bool SupportedDepth(const BmpInfo& info) {
  switch (info.bits) {
    case 4:
      return info.compression == kBiRgb || (info.compression == kBiRle4 && info.height > 0);
    case 8:
      return info.compression == kBiRgb || (info.compression == kBiRle8 && info.height > 0);
    case 1:
    case 24:
      return info.compression == kBiRgb;
    case 16:
    case 32:
      return info.compression == kBiRgb || info.compression == kBiBitfields;
    default:
      return false;
  }
}

bool IsRunLength(const BmpInfo& info) {
  return info.compression == kBiRle8 || info.compression == kBiRle4;
}

// Palette indices first, then their colours.
bool DecodeRunLength(const std::uint8_t* data, std::size_t size, const BmpInfo& info,
                     const Palette& pal, DecodedImage& out) {
  // The caller has already checked pixel_offset <= size, so the subtraction cannot wrap. The
  // bitmap's size is set from the index count the expansion produced.
  const std::uint8_t* pixels = data + info.pixel_offset;
  const std::size_t pixel_bytes = size - info.pixel_offset;
  if (!ExpandBmpRunLength(pixels, pixel_bytes, info.bits, out.bitmap.width, out.bitmap.height,
                          out.indices))
    return false;
  out.bitmap.pixels.resize(out.indices.size());
  for (std::size_t i = 0; i < out.indices.size(); ++i) out.bitmap.pixels[i] = pal[out.indices[i]];
  return true;
}

}  // namespace

LoadResult DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  if (size < 2 || data[0] != 'B' || data[1] != 'M') return LoadResult::Refused("not a BMP file");
  ByteReader r(data, size);
  BmpInfo info;
  if (!ReadInfo(r, info)) return LoadResult::Refused("BMP: the header is damaged or cut short");
  if (!SupportedDepth(info)) {
    return LoadResult::Refused("BMP: " + std::to_string(info.bits) + " bits a pixel with " +
                               "compression " + std::to_string(info.compression) + " are not read");
  }
  // Negative height means top-down storage; its magnitude is the row count.
  std::int64_t height = info.height < 0 ? -info.height : info.height;
  if (!SaneImageSize(info.width, height)) return RefusedSize("BMP", info.width, height);
  if (info.pixel_offset > size) return LoadResult::Refused("BMP: the pixels are cut off");
  const std::uint64_t pixel_bytes = size - info.pixel_offset;
  // Rows are padded to 4 bytes. Example: width 10 at 24 bits gives (240+31)/32 = 8 words, so 32
  // bytes a row.
  std::uint64_t stride = ((static_cast<std::uint64_t>(info.width) * info.bits + 31) / 32) * 4;
  const auto pixel_count = static_cast<std::uint64_t>(info.width * height);
  // Run-length rows have no fixed stride, so the pixel count is bounded by bytes of data instead:
  // 1000 bytes allow at most 128000 pixels. Uncompressed data must hold every padded row.
  if (IsRunLength(info) ? pixel_count > kMaxRunLengthPixelsPerByte * pixel_bytes
                        : stride * height > pixel_bytes)
    return LoadResult::Refused("BMP: the pixels are cut off");
  Palette pal;
  if (info.bits <= 8 && !ReadPalette(data, size, info, pal)) {
    return LoadResult::Refused("BMP: the palette is cut off");
  }

  // Sizes are set before the run-length branch because ExpandBmpRunLength takes them from
  // out.bitmap.
  out.bitmap.width = static_cast<int>(info.width);
  out.bitmap.height = static_cast<int>(height);
  if (IsRunLength(info)) {
    if (DecodeRunLength(data, size, info, pal, out)) return {};
    return LoadResult::Refused("BMP: the run-length pixels are damaged");
  }
  out.bitmap.pixels.resize(static_cast<std::size_t>(info.width * height));
  if (info.bits <= 8) out.indices.resize(out.bitmap.pixels.size());
  bool any_alpha = false;
  for (std::int64_t row = 0; row < height; ++row) {
    // Bottom-up files store the lowest row first: stored row 0 goes to y = height-1.
    int y = static_cast<int>(info.height < 0 ? row : height - 1 - row);
    // Stays inside the data because stride*height was checked against pixel_bytes.
    DecodeRow(data + info.pixel_offset + row * stride, info, pal, y, out, any_alpha);
  }
  // 32-bit files written without alpha carry zeros there; show them opaque
  // rather than invisible.
  bool has_alpha_channel = info.bits == 32 && (info.compression == kBiRgb || info.masks[3] != 0);
  if (has_alpha_channel && !any_alpha) {
    for (Argb& p : out.bitmap.pixels) p |= 0xFF000000u;
  }
  return {};
}

}  // namespace oxa
