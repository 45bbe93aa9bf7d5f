/*
 * Derives companion file names that pair an 8-bit mask picture with a colour picture, and merges
 * the two so that the mask bytes become the colour picture's alpha channel. ApplyGreyAlpha turns a
 * bitmap's alpha into a visible grey image.
 */
#include "media/alpha_companions.h"

namespace oxa {
namespace {

size_t FileNameStart(const std::string& name) {
  // Both separators are searched, so backslash and forward-slash paths are split the same way.
  size_t slash = name.find_last_of("\\/");
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::optional<std::string> PrefixCompanion(const std::string& name, const std::string& extension) {
  // Only the file name counts: an underscore in a folder name is no separator.
  size_t start = FileNameStart(name);
  size_t underscore = name.find('_', start);
  // An underscore that starts the file name leaves nothing to keep, so there is no companion.
  if (underscore == std::string::npos || underscore == start) return std::nullopt;
  // For example, "dir\A_B_C.bmp" with ".jpg" gives "dir\A.jpg", because only the first underscore
  // of the file name counts.
  return name.substr(0, underscore) + extension;
}

std::string SuffixedColourCompanion(const std::string& bmp_name) {
  // Drops the last four characters, which are taken to be the extension; a name shorter than four
  // characters gives just "_.jpg".
  std::string base = bmp_name.size() >= 4 ? bmp_name.substr(0, bmp_name.size() - 4) : "";
  return base + "_.jpg";
}

bool CombineColourAndMask(const Bitmap& colour, const std::vector<std::uint8_t>& mask,
                          int mask_width, int mask_height, Bitmap& out) {
  if (colour.width != mask_width || colour.height != mask_height ||
      mask.size() != colour.pixels.size())
    return false;
  Bitmap result = colour;
  for (size_t i = 0; i < result.pixels.size(); ++i) {
    // The colour's RGB is kept and the mask byte becomes the top byte, so a mask value of 0 makes
    // the pixel fully transparent.
    result.pixels[i] = (result.pixels[i] & 0x00FFFFFFu) | (static_cast<Argb>(mask[i]) << 24);
  }
  out = std::move(result);
  return true;
}

void ApplyGreyAlpha(Bitmap& bitmap) {
  for (Argb& p : bitmap.pixels) {
    Argb a = p >> 24;
    // For example, alpha 0x80 gives 0x80808080.
    p = (a << 24) | (a << 16) | (a << 8) | a;
  }
}

}  // namespace oxa
