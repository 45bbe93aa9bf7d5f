// Reading back what a headless run wrote with --wav, tick by tick.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "media/sound_mixer.h"

namespace oxa::testing {

// The interleaved 16-bit samples of a WAV file made by EncodeWav16; empty
// when it is not one.
inline std::vector<std::int16_t> WavSamples(const std::string& bytes) {
  const size_t data = bytes.find("data");
  if (data == std::string::npos || data + 8 > bytes.size()) return {};
  std::vector<std::int16_t> samples((bytes.size() - data - 8) / 2);
  std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
  return samples;
}

// Whether any sample of the tick (1-based, as in the events file) is heard.
inline bool Audible(const std::vector<std::int16_t>& samples, int tick) {
  const size_t per_tick = static_cast<size_t>(kAudioFramesPerTick) * kAudioChannels;
  const size_t begin = static_cast<size_t>(tick - 1) * per_tick;
  for (size_t i = begin; i < begin + per_tick && i < samples.size(); ++i) {
    if (samples[i] != 0) return true;
  }
  return false;
}

}  // namespace oxa::testing
