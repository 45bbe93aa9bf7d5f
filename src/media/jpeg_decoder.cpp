// JPEG through libjpeg(-turbo): baseline and progressive, grey or colour.
// Always opaque.

// clang-format off
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <bit>
#include <csetjmp>

#include "media/image_decode.h"

namespace oxa {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char why[JMSG_LENGTH_MAX];  // libjpeg's message, or ours, when decoding stops
};

bool Stop(ErrorManager* errors, const char* why) {
  std::snprintf(errors->why, sizeof errors->why, "%s", why);
  return false;
}

void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->why);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr) {}

// libjpeg-turbo can write B, G, R, A bytes, which on a little-endian
// machine are our Argb words: rows then go straight into the bitmap.
#if defined(JCS_ALPHA_EXTENSIONS)
constexpr bool kDirectArgb = std::endian::native == std::endian::little;
constexpr J_COLOR_SPACE kDirectSpace = JCS_EXT_BGRA;
#else
constexpr bool kDirectArgb = false;
constexpr J_COLOR_SPACE kDirectSpace = JCS_RGB;
#endif

// Kept free of C++ objects with destructors: errors leave by longjmp.
bool DecodeRows(jpeg_decompress_struct* jpeg, ErrorManager* errors, const std::uint8_t* data,
                std::size_t size, DecodedImage& out, std::vector<std::uint8_t>& row) {
  if (setjmp(errors->jump)) return false;
  jpeg_mem_src(jpeg, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(jpeg, TRUE) != JPEG_HEADER_OK) return Stop(errors, "no picture in the file");
  if (jpeg->jpeg_color_space == JCS_CMYK || jpeg->jpeg_color_space == JCS_YCCK) {
    return Stop(errors, "CMYK pictures are not read");
  }
  jpeg->out_color_space = kDirectArgb ? kDirectSpace : JCS_RGB;
  if (!SaneImageSize(jpeg->image_width, jpeg->image_height)) {
    return Stop(errors, "the picture's size is not one this player shows");
  }
  jpeg_start_decompress(jpeg);
  int width = static_cast<int>(jpeg->output_width);
  int height = static_cast<int>(jpeg->output_height);
  if (jpeg->output_components != (kDirectArgb ? 4 : 3) || !SaneImageSize(width, height)) {
    return Stop(errors, "unexpected output size");
  }
  out.bitmap.width = width;
  out.bitmap.height = height;
  out.bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
  if (!kDirectArgb) row.resize(static_cast<std::size_t>(width) * 3);
  while (jpeg->output_scanline < jpeg->output_height) {
    int y = static_cast<int>(jpeg->output_scanline);
    Argb* target = &out.bitmap.At(0, y);
    JSAMPROW line = kDirectArgb ? reinterpret_cast<JSAMPROW>(target) : row.data();
    if (jpeg_read_scanlines(jpeg, &line, 1) != 1) return Stop(errors, "the pixels are cut off");
    if (kDirectArgb) continue;
    for (int x = 0; x < width; ++x) {
      target[x] = MakeArgb(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
  }
  jpeg_finish_decompress(jpeg);
  return true;
}

}  // namespace

LoadResult DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
  if (size < 4) return LoadResult::Refused("not a JPEG file");
  jpeg_decompress_struct jpeg{};
  ErrorManager errors{};
  jpeg.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.output_message = OnMessage;
  jpeg_create_decompress(&jpeg);
  std::vector<std::uint8_t> row;
  bool ok = DecodeRows(&jpeg, &errors, data, size, out, row);
  jpeg_destroy_decompress(&jpeg);
  if (!ok) return LoadResult::Refused(std::string("JPEG: ") + errors.why);
  return {};
}

}  // namespace oxa
