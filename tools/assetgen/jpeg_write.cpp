/*
 * Writes a Bitmap as a JPEG through libjpeg's stdio destination. libjpeg reports errors by calling
 * error_exit, so WriteJpeg installs OnError, which longjmps back to the setjmp point. There the
 * compressor is destroyed and the file is closed. Compress feeds the image one RGB row at a time
 * and drops alpha.
 */
#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "picture_files.h"

namespace assetgen {
namespace {

// manager must stay the first member. info->err points at it, and OnError casts that pointer back
// to the whole trap to reach jump.
struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg's default handler exits the process; jump back and fail instead.
void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// in_color_space must be set before jpeg_set_defaults, which bases its choices on it. A sampling
// factor of 1 on every component keeps full colour resolution.
void Compress(jpeg_compress_struct& info, const oxa::Bitmap& bitmap, int quality) {
  info.image_width = static_cast<JDIMENSION>(bitmap.width);
  info.image_height = static_cast<JDIMENSION>(bitmap.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(bitmap.width) * 3);
  while (info.next_scanline < info.image_height) {
    int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < bitmap.width; ++x) {
      oxa::Argb p = bitmap.At(x, y);
      row[x * 3] = static_cast<JSAMPLE>((p >> 16) & 0xFF);
      row[x * 3 + 1] = static_cast<JSAMPLE>((p >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<JSAMPLE>(p & 0xFF);
    }
    JSAMPROW rows[1] = {row.data()};
    // One scanline per call. next_scanline advances with each written row, and that ends the loop.
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
}

}  // namespace

bool WriteJpeg(const std::string& path, const oxa::Bitmap& bitmap, int quality) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height)
    return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  ErrorTrap trap;
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = OnError;
  // A nonzero return means OnError jumped here from inside a libjpeg call.
  if (setjmp(trap.jump)) {
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  Compress(info, bitmap, quality);
  jpeg_destroy_compress(&info);
  // fclose can still fail while flushing, so its result decides success.
  return std::fclose(file) == 0;
}

}  // namespace assetgen
