/*
 * Assigns mixer channels to plays of short sounds, with at most kMaxPlaybacksPerSample live plays
 * per chunk. Idle channels are reused from a shared pool. serialOnChannel_ records which play last
 * took each channel, so a Playback whose channel now serves another sound counts as finished.
 * Reset must follow a mixer reopen, because pooled channel numbers are stale after it.
 */
#include "media/sound_playbacks.h"

#include <algorithm>

#include "media/sound_mixer.h"

namespace oxa {

bool SoundPlaybacks::IsActive(const Playback& playback) const {
  auto owner = serialOnChannel_.find(playback.channel);
  return owner != serialOnChannel_.end() && owner->second == playback.serial &&
         mixer_.IsPlaying(playback.channel);
}

int SoundPlaybacks::FreeChannel() {
  for (int channel : pool_) {
    if (!mixer_.IsPlaying(channel)) return channel;
  }
  const int channel = mixer_.NewChannel();
  if (channel >= 0) pool_.push_back(channel);
  return channel;
}

void SoundPlaybacks::Play(std::uint32_t chunk, int volumePercent) {
  std::vector<Playback>& playing = bySample_[chunk];
  // Drops plays that have ended or lost their channel before counting them against the cap.
  std::erase_if(playing, [this](const Playback& p) { return !IsActive(p); });
  int channel = -1;
  if (static_cast<int>(playing.size()) < kMaxPlaybacksPerSample) {
    channel = FreeChannel();
  } else {
    auto oldest =
        std::min_element(playing.begin(), playing.end(),
                         [](const Playback& a, const Playback& b) { return a.serial < b.serial; });
    channel = oldest->channel;
    playing.erase(oldest);
  }
  if (channel < 0) return;
  const std::uint64_t serial = nextSerial_++;
  serialOnChannel_[channel] = serial;
  playing.push_back({channel, serial});
  mixer_.Play(channel, chunk, /*loop=*/false, volumePercent);
}

void SoundPlaybacks::Reset() {
  pool_.clear();
  serialOnChannel_.clear();
  bySample_.clear();
}

}  // namespace oxa
