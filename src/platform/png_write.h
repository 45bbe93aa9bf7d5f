// Saving frames as PNG files (and reading them back, for checks).
#pragma once

#include <string>

#include "platform/canvas.h"

namespace oxa {

// Writes RGB when every pixel is opaque, RGBA otherwise. The same bitmap
// always gives the same bytes (no time stamp). False when the bitmap is
// malformed or the file cannot be written.
bool WritePng(const std::string& path, const Bitmap& bitmap);

// Reads any PNG into ARGB (pictures without alpha come out opaque). False,
// with `bitmap` untouched, when the file is missing, damaged or too large.
bool ReadPng(const std::string& path, Bitmap& bitmap);

}  // namespace oxa
