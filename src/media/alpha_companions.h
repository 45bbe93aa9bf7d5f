// Alpha from companion pictures: an 8-bit palette BMP whose indices are
// the alpha of a same-sized JPEG colour picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace oxa {

// For "dir\P_S.bmp": "dir\P.jpg" (colour for this mask). Also used for
// "dir\P_S.jpg" with ".bmp" (mask for this colour). Nothing when the file
// name has no "_" or nothing before it.
std::optional<std::string> PrefixCompanion(const std::string& name, const std::string& extension);

// For "dir\N.bmp": "dir\N_.jpg".
std::string SuffixedColourCompanion(const std::string& bmp_name);

// Colour pixels with alpha taken from the mask indices; false (nothing
// changed) when the sizes differ.
bool CombineColourAndMask(const Bitmap& colour, const std::vector<std::uint8_t>& mask,
                          int mask_width, int mask_height, Bitmap& out);

// Every pixel becomes its alpha repeated into all four channels.
void ApplyGreyAlpha(Bitmap& bitmap);

}  // namespace oxa
