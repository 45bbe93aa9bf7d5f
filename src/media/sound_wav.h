// Writing 16-bit PCM WAV files, for the captured mix of test runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oxa {

// A complete RIFF/WAVE file holding interleaved signed 16-bit samples.
std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int frameRate,
                                      int channels);

// Writes EncodeWav16 output to `path`; false when the file cannot be written.
bool WriteWav16File(const std::string& path, const std::vector<std::int16_t>& samples,
                    int frameRate, int channels);

}  // namespace oxa
