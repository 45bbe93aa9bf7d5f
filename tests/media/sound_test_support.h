// Helpers for the sound tests: generated WAV data, an in-memory sound folder
// and archive that log what was read, and readings of the captured mix.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "media/sound_mixer.h"
#include "media/sound_source.h"
#include "media/sound_wav.h"

namespace oxa::test {

// Stereo 44.1 kHz WAV holding `ticks` ticks of constant levels. A constant
// signal survives mixing exactly: level x mixer volume / 128 per playback.
inline SoundBytes ConstantWav(int ticks, std::int16_t left, std::int16_t right) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < ticks * kAudioFramesPerTick; ++i) {
    samples.push_back(left);
    samples.push_back(right);
  }
  return EncodeWav16(samples, kAudioFrameRate, kAudioChannels);
}

// `firstTicks` at +level then `restTicks` at -level on the left channel: the
// sign tells which part of the track is playing.
inline SoundBytes TwoPartWav(int firstTicks, int restTicks, std::int16_t level) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < (firstTicks + restTicks) * kAudioFramesPerTick; ++i) {
    samples.push_back(i < firstTicks * kAudioFramesPerTick ? level
                                                           : static_cast<std::int16_t>(-level));
    samples.push_back(0);
  }
  return EncodeWav16(samples, kAudioFrameRate, kAudioChannels);
}

// A sound folder and an archive in memory; every lookup is logged as
// "disk:NAME" or "archive:NAME".
struct FakeSoundFiles {
  std::map<std::string, SoundBytes> disk;
  std::map<std::string, SoundBytes> archive;
  std::vector<std::string> reads;

  SoundSource Source() {
    SoundSource source;
    source.gameFile = [this](const std::string& name) { return Find(disk, "disk:", name); };
    source.archive = [this](const std::string& name) { return Find(archive, "archive:", name); };
    return source;
  }

 private:
  std::optional<SoundBytes> Find(const std::map<std::string, SoundBytes>& files,
                                 const std::string& where, const std::string& name) {
    reads.push_back(where + name);
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
};

// The sample of `channel` (0 left, 1 right) in the middle of tick `tick` of
// the capture; levels only change at tick boundaries.
inline int LevelAt(const std::vector<std::int16_t>& captured, int tick, int channel = 0) {
  const std::size_t frame =
      static_cast<std::size_t>(tick) * kAudioFramesPerTick + kAudioFramesPerTick / 2;
  const std::size_t index = frame * kAudioChannels + channel;
  return index < captured.size() ? captured[index] : -99999;
}

// Largest absolute sample of `channel` over ticks [first, last].
inline int PeakIn(const std::vector<std::int16_t>& captured, int first, int last, int channel = 0) {
  int peak = 0;
  for (std::size_t frame = static_cast<std::size_t>(first) * kAudioFramesPerTick;
       frame < static_cast<std::size_t>(last + 1) * kAudioFramesPerTick; ++frame) {
    const std::size_t index = frame * kAudioChannels + channel;
    if (index >= captured.size()) break;
    const int value = captured[index] < 0 ? -captured[index] : captured[index];
    if (value > peak) peak = value;
  }
  return peak;
}

}  // namespace oxa::test
