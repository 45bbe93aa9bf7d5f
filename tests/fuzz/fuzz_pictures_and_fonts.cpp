// libFuzzer entry for the picture decoders: the first byte picks BMP, TGA,
// PNG or JPEG, the rest is the file. Also feeds the rest to the font
// record parser, whose image stream is another picture format.
#include <cstddef>
#include <algorithm>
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
    const std::vector<std::uint8_t> record(data + 1, data + size);
    oxa::FontRecord font;
    oxa::ParseFontRecord(record, font);
    // The header read from only the start of the record (as a font still
    // packed is opened) must agree with the header read from all of it, and
    // give the same reason when it refuses.
    oxa::FontRecord whole, head;
    const std::size_t cut =
        oxa::FontHeaderSize(std::vector<std::uint8_t>(record.begin(),
                                                      record.begin() + std::min(record.size(),
                                                                                oxa::kFontFixedSize)),
                            record.size());
    if (oxa::ParseFontHeader(record, whole).Why() !=
        oxa::ParseFontHeader(std::vector<std::uint8_t>(record.begin(), record.begin() + cut), head,
                             record.size())
            .Why())
      __builtin_trap();
  }
  return 0;
}
