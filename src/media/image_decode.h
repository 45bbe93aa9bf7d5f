// Picture decoders: Windows BMP, the TGA subset games use, PNG, JPEG.
// Each takes the file's bytes and never trusts a size it has not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/load_result.h"

namespace oxa {

// Larger pictures are refused before any allocation (64 Mpixel, 256 MiB).
inline constexpr std::int64_t kMaxImagePixels = 64ll * 1024 * 1024;
inline constexpr int kMaxImageSide = 32768;

struct DecodedImage {
  Bitmap bitmap;
  // Palette index of every pixel for palette BMPs (1, 4, 8 bits), empty
  // otherwise; masks use the index as alpha.
  std::vector<std::uint8_t> indices;
};

enum class ImageFormat { kBmp, kTga, kJpeg, kPng };

// By the extension, ignoring case; anything unknown is BMP.
ImageFormat FormatForName(const std::string& name);

// Each answers why a file was refused ("PNG: IDAT: CRC error").
LoadResult DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage& out);
LoadResult DecodeTga(const std::uint8_t* data, std::size_t size, DecodedImage& out);
LoadResult DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage& out);
LoadResult DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage& out);
LoadResult DecodeImage(ImageFormat format, const std::uint8_t* data, std::size_t size,
                       DecodedImage& out);

// True when width x height is a picture size we are willing to allocate.
bool SaneImageSize(std::int64_t width, std::int64_t height);
// The refusal of a picture whose stated size SaneImageSize refuses.
LoadResult RefusedSize(const char* format, std::int64_t width, std::int64_t height);

inline Argb MakeArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (static_cast<Argb>(a) << 24) | (static_cast<Argb>(r) << 16) | (static_cast<Argb>(g) << 8) |
         b;
}

}  // namespace oxa
