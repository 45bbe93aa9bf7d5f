/*
 * Chooses a decoder by file extension, dispatches to it, and applies the shared size limits.
 * DecodeImage clears its output before decoding and again after a failed decode, so a caller never
 * sees a partly filled image.
 */
#include "media/image_decode.h"

#include "platform/game_path.h"

namespace oxa {

namespace {
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

ImageFormat FormatForName(const std::string& name) {
  // Lower-casing lets ".PNG" and ".png" both match.
  std::string lower = ToLowerAscii(name);
  if (EndsWith(lower, ".tga")) return ImageFormat::kTga;
  if (EndsWith(lower, ".jpg") || EndsWith(lower, ".jpeg")) return ImageFormat::kJpeg;
  if (EndsWith(lower, ".png")) return ImageFormat::kPng;
  // A name with no extension or an unknown one falls back to BMP.
  return ImageFormat::kBmp;
}

bool SaneImageSize(std::int64_t width, std::int64_t height) {
  // The product is taken in 64 bits. For example, 32768 x 32768 passes both side checks but is 1
  // Gpixel, which is over the 64 Mpixel cap.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

LoadResult RefusedSize(const char* format, std::int64_t width, std::int64_t height) {
  return LoadResult::Refused(std::string(format) + ": " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels is not a size this player shows");
}

LoadResult DecodeImage(ImageFormat format, const std::uint8_t* data, std::size_t size,
                       DecodedImage& out) {
  out = DecodedImage{};
  LoadResult result;
  switch (format) {
    case ImageFormat::kBmp:
      result = DecodeBmp(data, size, out);
      break;
    case ImageFormat::kTga:
      result = DecodeTga(data, size, out);
      break;
    case ImageFormat::kJpeg:
      result = DecodeJpeg(data, size, out);
      break;
    case ImageFormat::kPng:
      result = DecodePng(data, size, out);
      break;
  }
  // A decoder may have filled part of `out` before failing; it is reset here.
  if (!result) out = DecodedImage{};
  return result;
}

}  // namespace oxa
