// Playbacks of short sounds: each decoded sample plays on a free channel, at
// most three at once; a fourth takes over the one that has played longest.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace oxa {

class SoundMixer;

inline constexpr int kMaxPlaybacksPerSample = 3;

class SoundPlaybacks {
 public:
  explicit SoundPlaybacks(SoundMixer& mixer) : mixer_(mixer) {}

  void Play(std::uint32_t chunk, int volumePercent);
  // Forgets every channel (the mixer was closed or reopened).
  void Reset();

 private:
  struct Playback {
    int channel = -1;
    std::uint64_t serial = 0;  // start order; also tells a reused channel apart
  };

  bool IsActive(const Playback& playback) const;
  int FreeChannel();

  SoundMixer& mixer_;
  std::vector<int> pool_;
  std::map<int, std::uint64_t> serialOnChannel_;
  std::map<std::uint32_t, std::vector<Playback>> bySample_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace oxa
