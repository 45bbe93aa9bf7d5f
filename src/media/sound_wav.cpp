/*
 * Builds a 16-bit PCM WAV image in memory and writes it to a file. EncodeWav16 emits the RIFF
 * header, the fmt chunk and the data chunk in little-endian order through two byte-appending
 * helpers. WriteWav16File encodes first, then opens, writes and closes the file.
 */
#include "media/sound_wav.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace oxa {
namespace {

// Appends the low `bytes` bytes of value, least significant first: PutLe(out, 0x1234, 2) pushes
// 0x34 then 0x12.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Byte by byte: GCC 12 misreads a range insert into the reserved vector as
// an overflow (-Wstringop-overflow).
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  // Only the four characters are copied; the fifth element of the literal is its terminating null.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int frameRate,
                                      int channels) {
  // RIFF sizes are 32-bit: a longer capture keeps its first ~4 GiB.
  const std::size_t kept = std::min<std::size_t>(samples.size(), (UINT32_MAX - 36) / 2);
  // dataBytes is at most UINT32_MAX - 36, so the RIFF size written below never wraps.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(kept * 2);
  // Bytes per frame are two per channel, so stereo gives 4 and the byte rate below is frameRate *
  // 4.
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: 4 for WAVE, 24 for the fmt chunk and 8 for
  // the data chunk header, plus the data.
  PutLe(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(frameRate), 4);
  PutLe(out, static_cast<std::uint32_t>(frameRate) * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, dataBytes, 4);
  // The cast to uint16 keeps each sample's two's-complement bits, so -1 is written as FF FF.
  for (std::size_t i = 0; i < kept; ++i) PutLe(out, static_cast<std::uint16_t>(samples[i]), 2);
  return out;
}

bool WriteWav16File(const std::string& path, const std::vector<std::int16_t>& samples,
                    int frameRate, int channels) {
  const std::vector<std::uint8_t> bytes = EncodeWav16(samples, frameRate, channels);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs even after a short write, and a failure of either the write or the close gives
  // false.
  return std::fclose(file) == 0 && written;
}

}  // namespace oxa
