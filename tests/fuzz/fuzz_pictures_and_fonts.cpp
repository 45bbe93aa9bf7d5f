// libFuzzer entry for the picture decoders: the first byte picks BMP, TGA,
// PNG or JPEG, the rest is the file. Also feeds the rest to the font
// record parser, whose image stream is another picture format.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/font_record.h"
#include "media/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const oxa::ImageFormat kFormats[] = {oxa::ImageFormat::kBmp, oxa::ImageFormat::kTga,
                                              oxa::ImageFormat::kPng, oxa::ImageFormat::kJpeg};
  oxa::DecodedImage image;
  oxa::DecodeImage(kFormats[data[0] % 4], data + 1, size - 1, image);
  if (data[0] >= 4) {
    oxa::FontRecord font;
    oxa::ParseFontRecord(std::vector<std::uint8_t>(data + 1, data + size), font);
  }
  return 0;
}
