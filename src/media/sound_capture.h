// Deterministic capture of the mixed output, for tests and recorded runs.
//
// The mixer runs on SDL's "disk" driver writing to /dev/null. A post-mix hook
// copies each mixed buffer and pauses the device again as soon as the wanted
// buffer is in, so the audio thread mixes only while the caller waits for it:
// every change made between two pulls lands exactly on a buffer boundary, and
// the same calls always give the same samples.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_semaphore;

namespace oxa {

class SoundCapture {
 public:
  SoundCapture();
  ~SoundCapture();
  SoundCapture(const SoundCapture&) = delete;
  SoundCapture& operator=(const SoundCapture&) = delete;

  // Hooks into the open mixer on audio device `deviceId` and stops it.
  void Attach(std::uint32_t deviceId, int channels);
  void Detach();

  // Mixes whole buffers until at least `frames` more frames have been asked
  // for since attaching (a longer buffer's surplus counts towards the next
  // pull). False when the audio thread did not answer in time.
  bool Pull(std::size_t frames);

  // Time passes with the output paused: silence, the mixer does not advance.
  void AppendSilence(std::size_t frames);

  // Frames mixed or appended as silence since attaching.
  std::size_t MixedFrames() const { return CapturedFrames(); }

  // Interleaved signed 16-bit samples captured so far.
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  void Clear();

 private:
  static void OnPostMix(void* self, std::uint8_t* stream, int length);
  bool PullOneBuffer();
  std::size_t CapturedFrames() const;

  std::uint32_t device_ = 0;
  std::size_t channels_ = 2;
  std::size_t askedFrames_ = 0;
  std::size_t clearedFrames_ = 0;
  SDL_semaphore* bufferDone_ = nullptr;
  std::atomic<bool> wanted_{false};
  std::vector<std::int16_t> samples_;
};

}  // namespace oxa
