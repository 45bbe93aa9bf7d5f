// Truevision TGA, the subset games ship: types 2 (raw) and 10 (run-length),
// no colour map, 24 or 32 bits. Descriptor bit 4 mirrors rows left-right,
// bit 5 clear means rows are stored bottom-up.
#include "media/image_decode.h"
#include "platform/byte_reader.h"

namespace oxa {
namespace {

// Only the header fields the decoder uses; the colour-map specification and the origin are skipped
// while reading.
struct TgaHeader {
  std::uint8_t id_length = 0;
  std::uint8_t colour_map_type = 0;
  std::uint8_t image_type = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t bits = 0;
  std::uint8_t descriptor = 0;
};

bool ReadHeader(ByteReader& r, TgaHeader& h) {
  // Reads the 18-byte header in order: three bytes, five colour-map bytes, four origin bytes, then
  // size, depth and descriptor. Skipping the image ID leaves the reader at the pixel data, and any
  // short read gives false.
  return r.U8(h.id_length) && r.U8(h.colour_map_type) && r.U8(h.image_type) && r.Skip(5) &&
         r.Skip(4) && r.U16(h.width) && r.U16(h.height) && r.U8(h.bits) && r.U8(h.descriptor) &&
         r.Skip(h.id_length);
}

Argb PixelFrom(const std::uint8_t* p, int bytes) {
  // Stored order is blue, green, red and, at 32 bits, alpha; 24-bit pixels get alpha 255.
  return MakeArgb(bytes == 4 ? p[3] : 255, p[2], p[1], p[0]);
}

// Pixels in stored order (before any flipping).
bool ReadRaw(ByteReader& r, int bytes, std::vector<Argb>& pixels) {
  for (Argb& p : pixels) {
    std::uint8_t b[4];
    if (!r.Raw(b, bytes)) return false;
    p = PixelFrom(b, bytes);
  }
  return true;
}

bool ReadRunLength(ByteReader& r, int bytes, std::vector<Argb>& pixels) {
  std::size_t done = 0;
  while (done < pixels.size()) {
    std::uint8_t packet = 0;
    if (!r.U8(packet)) return false;
    // The low seven bits hold the count minus one, so a packet covers 1 to 128 pixels; packet 0x85
    // is a run of 6.
    std::size_t count = (packet & 0x7F) + 1u;
    // A packet that would run past the picture is refused rather than clipped.
    if (count > pixels.size() - done) return false;
    std::uint8_t b[4];
    // With the high bit set, one pixel is repeated count times; with it clear, count literal
    // pixels follow.
    if (packet & 0x80) {
      if (!r.Raw(b, bytes)) return false;
      Argb p = PixelFrom(b, bytes);
      for (std::size_t i = 0; i < count; ++i) pixels[done++] = p;
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        if (!r.Raw(b, bytes)) return false;
        pixels[done++] = PixelFrom(b, bytes);
      }
    }
  }
  return true;
}

}  // namespace

LoadResult DecodeTga(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  ByteReader r(data, size);
  TgaHeader h;
  if (!ReadHeader(r, h)) return LoadResult::Refused("TGA: the header is cut short");
  // Colour-mapped images and any type other than 2 or 10 are refused, with a message naming the
  // type.
  if (h.colour_map_type != 0 || (h.image_type != 2 && h.image_type != 10)) {
    return LoadResult::Refused("TGA: image type " + std::to_string(h.image_type) +
                               (h.colour_map_type != 0 ? " with a colour map" : "") +
                               " is not read (only true colour, plain or run-length)");
  }
  if (h.bits != 24 && h.bits != 32) {
    return LoadResult::Refused("TGA: " + std::to_string(h.bits) + " bits a pixel are not read");
  }
  if (!SaneImageSize(h.width, h.height)) return RefusedSize("TGA", h.width, h.height);
  int bytes = h.bits / 8;
  std::size_t count = static_cast<std::size_t>(h.width) * h.height;
  // A run-length packet yields at most 128 pixels from 1 + bytes bytes;
  // refuse files that cannot hold the picture before allocating it.
  std::size_t least = h.image_type == 2 ? count * bytes : (count + 127) / 128 * (1 + bytes);
  // A 100x100 run-length 24-bit image needs at least (10000+127)/128 = 79 packets of 4 bytes, 316
  // bytes, before its 10000 pixels are allocated.
  if (least > r.Remaining()) return LoadResult::Refused("TGA: the pixels are cut off");
  std::vector<Argb> stored(count);
  // Both readers fill `stored` in file order; flipping comes afterwards.
  bool ok = h.image_type == 2 ? ReadRaw(r, bytes, stored) : ReadRunLength(r, bytes, stored);
  if (!ok) return LoadResult::Refused("TGA: the pixels are damaged or cut off");

  bool mirrored = (h.descriptor & 0x10) != 0;
  bool top_down = (h.descriptor & 0x20) != 0;
  out.bitmap.width = h.width;
  out.bitmap.height = h.height;
  out.bitmap.pixels.resize(count);
  for (int sy = 0; sy < h.height; ++sy) {
    // With bit 5 clear, the first stored row is the bottom one: in a 4-row image, stored row 0
    // lands at y 3.
    int y = top_down ? sy : h.height - 1 - sy;
    for (int sx = 0; sx < h.width; ++sx) {
      int x = mirrored ? h.width - 1 - sx : sx;
      // Reads `stored` in row-major order and writes each pixel to its flipped position.
      out.bitmap.At(x, y) = stored[static_cast<std::size_t>(sy) * h.width + sx];
    }
  }
  return {};
}

}  // namespace oxa
