// Writing the drawn pictures in the formats the player reads: PNG for
// sprites with alpha, JPEG for opaque backgrounds and logos, 32-bit BMP for
// the particle texture, plus the ".an" frame layout beside a frame strip.
#pragma once

#include <string>

#include "image.h"
#include "platform/canvas.h"

namespace assetgen {

// 32-bit BMP, bottom-up rows, the alpha byte kept in each pixel.
bool WriteBmp32(const std::string& path, const oxa::Bitmap& bitmap);
// Baseline JPEG, no chroma subsampling (keeps thin lines and lettering).
bool WriteJpeg(const std::string& path, const oxa::Bitmap& bitmap, int quality);

// Writes `image` under `root` + "/" + `name` in the format its extension
// names (.png, .jpg, .bmp), creating folders, then reads it back with the
// player's own decoder to prove it loads. For a strip of several frames it
// also writes the layout file (name with ".an" for its extension).
bool SavePicture(const std::string& root, const std::string& name, const Image& image,
                 int columns = 1, int rows = 1);
bool SavePicture(const std::string& root, const std::string& name, const oxa::Bitmap& bitmap,
                 int columns = 1, int rows = 1);

}  // namespace assetgen
