// PNG through libpng. Grey+alpha (type 4) and RGBA (type 6) keep their
// alpha; every other colour type is opaque, transparency chunks included.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "media/image_decode.h"

namespace oxa {
namespace {

struct MemoryInput {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  char why[160];  // libpng's message, or ours, when decoding stops
};

// Reads within the buffer only; the subtraction keeps the check free of overflow, and png_error
// leaves through KeepError with "truncated".
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (count > in->size - in->pos) png_error(png, "truncated");
  std::memcpy(out, in->data + in->pos, count);
  in->pos += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Keeps libpng's message for the refusal instead of printing it.
void KeepError(png_structp png, png_const_charp message) {
  auto* in = static_cast<MemoryInput*>(png_get_error_ptr(png));
  std::snprintf(in->why, sizeof in->why, "%s", message);
  png_longjmp(png, 1);
}

// Kept free of C++ objects with destructors: libpng leaves by longjmp.
bool DecodeRows(png_structp png, png_infop info, MemoryInput* input, DecodedImage& out,
                std::vector<png_bytep>& rows, int& colour_type) {
  // Every libpng error after this lands here by png_longjmp, with the reason already in
  // input->why.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, input, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  colour_type = png_get_color_type(png, info);
  // Refused before any transform is set or any pixel memory is allocated.
  if (!SaneImageSize(width, height)) {
    std::snprintf(input->why, sizeof input->why, "%u x %u pixels is not a size this player shows",
                  static_cast<unsigned>(width), static_cast<unsigned>(height));
    return false;
  }
  // Together these turn every colour type and bit depth into 8-bit B, G, R and alpha, with 0xFF
  // filled in where the file has no alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);  // bytes B, G, R, A: one little-endian Argb word
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image run all interlace passes itself.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Confirms that the transforms gave 4 bytes per pixel, since rows are written straight into the
  // Argb pixels.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
    std::snprintf(input->why, sizeof input->why, "unexpected row size");
    return false;
  }
  out.bitmap.width = static_cast<int>(width);
  out.bitmap.height = static_cast<int>(height);
  out.bitmap.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(&out.bitmap.pixels[static_cast<std::size_t>(y) * width]);
  }
  png_read_image(png, rows.data());
  return true;
}

}  // namespace

LoadResult DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return LoadResult::Refused("not a PNG file");
  // "damaged" is the reason given until a handler writes a better one.
  MemoryInput input{data, size, 0, "damaged"};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, KeepError, IgnoreWarning);
  if (png == nullptr) return LoadResult::Refused("PNG: out of memory");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return LoadResult::Refused("PNG: out of memory");
  }
  std::vector<png_bytep> rows;
  int colour_type = 0;
  bool ok = DecodeRows(png, info, &input, out, rows, colour_type);
  // Runs on success and failure alike, after DecodeRows has returned from any longjmp.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return LoadResult::Refused(std::string("PNG: ") + input.why);
  static_assert(sizeof(Argb) == 4);
  // Taken before the transforms, so a type without its own alpha is forced opaque even when a
  // transparency chunk gave it some.
  bool keeps_alpha = colour_type == PNG_COLOR_TYPE_GRAY_ALPHA || colour_type == PNG_COLOR_TYPE_RGBA;
  if (!keeps_alpha) {
    for (Argb& p : out.bitmap.pixels) p |= 0xFF000000u;
  }
  return {};
}

}  // namespace oxa
