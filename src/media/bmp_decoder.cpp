// Windows BMP: 1, 4, 8, 16, 24 and 32 bits, uncompressed or with bit
// fields, bottom-up (positive height) or top-down (negative height).
#include <algorithm>
#include <array>

#include "media/buffer_reader.h"
#include "media/image_decode.h"

namespace oxa {
namespace {

constexpr std::uint32_t kBiRgb = 0;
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

bool ReadInfo(BufferReader& r, BmpInfo& info) {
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

std::uint8_t ScaleMasked(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 255;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  std::uint64_t max = mask >> shift;
  std::uint64_t v = (value & mask) >> shift;
  return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
}

using Palette = std::vector<Argb>;

bool ReadPalette(const std::uint8_t* data, std::size_t size, const BmpInfo& info, Palette& pal) {
  std::size_t entry_size = info.header_size == 12 ? 3 : 4;
  std::size_t count = info.colours_used != 0 ? info.colours_used : (1u << info.bits);
  count = std::min<std::size_t>(count, 256);
  BufferReader r(data, size);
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

std::uint32_t ReadLe(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void DecodeRow(const std::uint8_t* row, const BmpInfo& info, const Palette& pal, int y,
               DecodedImage& out, bool& any_alpha) {
  int width = out.bitmap.width;
  for (int x = 0; x < width; ++x) {
    Argb& pixel = out.bitmap.At(x, y);
    if (info.bits <= 8) {
      int per_byte = 8 / info.bits;
      std::uint8_t byte = row[x / per_byte];
      int shift = 8 - info.bits * (x % per_byte + 1);
      std::uint8_t index = static_cast<std::uint8_t>((byte >> shift) & ((1 << info.bits) - 1));
      out.indices[static_cast<std::size_t>(y) * width + x] = index;
      pixel = pal[index];
    } else if (info.compression == kBiBitfields) {
      std::uint32_t v = ReadLe(row + x * (info.bits / 8), info.bits / 8);
      std::uint8_t a = ScaleMasked(v, info.masks[3]);
      pixel = MakeArgb(a, ScaleMasked(v, info.masks[0]), ScaleMasked(v, info.masks[1]),
                       ScaleMasked(v, info.masks[2]));
      if (a != 0) any_alpha = true;
    } else if (info.bits == 16) {
      std::uint32_t v = ReadLe(row + x * 2, 2);
      pixel = MakeArgb(255, ScaleMasked(v, 0x7C00), ScaleMasked(v, 0x03E0), ScaleMasked(v, 0x001F));
    } else {
      const std::uint8_t* p = row + x * (info.bits / 8);
      std::uint8_t a = info.bits == 32 ? p[3] : 255;
      if (a != 0) any_alpha = true;
      pixel = MakeArgb(a, p[2], p[1], p[0]);
    }
  }
}

bool SupportedDepth(const BmpInfo& info) {
  switch (info.bits) {
    case 1:
    case 4:
    case 8:
    case 24:
      return info.compression == kBiRgb;
    case 16:
    case 32:
      return info.compression == kBiRgb || info.compression == kBiBitfields;
    default:
      return false;
  }
}

}  // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  BufferReader r(data, size);
  BmpInfo info;
  if (!ReadInfo(r, info) || !SupportedDepth(info)) return false;
  std::int64_t height = info.height < 0 ? -info.height : info.height;
  if (!SaneImageSize(info.width, height)) return false;
  std::uint64_t stride = ((static_cast<std::uint64_t>(info.width) * info.bits + 31) / 32) * 4;
  if (info.pixel_offset > size || stride * height > size - info.pixel_offset) return false;
  Palette pal;
  if (info.bits <= 8 && !ReadPalette(data, size, info, pal)) return false;

  out.bitmap.width = static_cast<int>(info.width);
  out.bitmap.height = static_cast<int>(height);
  out.bitmap.pixels.assign(static_cast<std::size_t>(info.width * height), 0);
  if (info.bits <= 8) out.indices.assign(out.bitmap.pixels.size(), 0);
  bool any_alpha = false;
  for (std::int64_t row = 0; row < height; ++row) {
    int y = static_cast<int>(info.height < 0 ? row : height - 1 - row);
    DecodeRow(data + info.pixel_offset + row * stride, info, pal, y, out, any_alpha);
  }
  // 32-bit files written without alpha carry zeros there; show them opaque
  // rather than invisible.
  bool has_alpha_channel = info.bits == 32 && (info.compression == kBiRgb || info.masks[3] != 0);
  if (has_alpha_channel && !any_alpha) {
    for (Argb& p : out.bitmap.pixels) p |= 0xFF000000u;
  }
  return true;
}

}  // namespace oxa
