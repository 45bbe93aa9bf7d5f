#include "media/sound_capture.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace oxa {
namespace {

// Long enough for a loaded machine, short enough that a broken driver shows.
constexpr Uint32 kBufferTimeoutMs = 5000;

}  // namespace

SoundCapture::SoundCapture() : bufferDone_(SDL_CreateSemaphore(0)) {}

SoundCapture::~SoundCapture() {
  Detach();
  if (bufferDone_) SDL_DestroySemaphore(bufferDone_);
}

void SoundCapture::Attach(std::uint32_t deviceId, int channels) {
  device_ = deviceId;
  channels_ = channels > 0 ? static_cast<std::size_t>(channels) : 1;
  // Pausing takes the device lock, so no buffer is being mixed once it returns.
  SDL_PauseAudioDevice(device_, 1);
  Mix_SetPostMix(&SoundCapture::OnPostMix, this);
  // Between pulls the lock stays with us: a paused audio thread would
  // otherwise wake every millisecond to write silence nobody hears, and
  // blocked on the lock it costs nothing. The lock is recursive, so the
  // mixer's own calls from this thread still take it.
  SDL_LockAudioDevice(device_);
}

void SoundCapture::Detach() {
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 1);
  // Closing the device waits for its thread, which must not be left
  // waiting for the lock.
  SDL_UnlockAudioDevice(device_);
  Mix_SetPostMix(nullptr, nullptr);
  device_ = 0;
}

void SoundCapture::OnPostMix(void* self, std::uint8_t* stream, int length) {
  auto* capture = static_cast<SoundCapture*>(self);
  if (!capture->wanted_.exchange(false)) return;
  const auto* first = reinterpret_cast<const std::int16_t*>(stream);
  capture->samples_.insert(capture->samples_.end(), first, first + length / 2);
  // Runs on the audio thread inside the device lock, which is recursive: the
  // pause takes effect before the thread can mix another buffer.
  SDL_PauseAudioDevice(capture->device_, 1);
  SDL_SemPost(capture->bufferDone_);
}

bool SoundCapture::PullOneBuffer() {
  if (device_ == 0 || !bufferDone_) return false;
  wanted_ = true;
  SDL_PauseAudioDevice(device_, 0);
  SDL_UnlockAudioDevice(device_);
  const bool done = SDL_SemWaitTimeout(bufferDone_, kBufferTimeoutMs) == 0;
  SDL_LockAudioDevice(device_);
  if (done) return true;
  SDL_PauseAudioDevice(device_, 1);
  wanted_ = false;
  while (SDL_SemTryWait(bufferDone_) == 0) {
  }
  return false;
}

std::size_t SoundCapture::CapturedFrames() const {
  return clearedFrames_ + samples_.size() / channels_;
}

bool SoundCapture::Pull(std::size_t frames) {
  askedFrames_ += frames;
  while (CapturedFrames() < askedFrames_) {
    if (!PullOneBuffer()) return false;
  }
  return true;
}

void SoundCapture::AppendSilence(std::size_t frames) {
  askedFrames_ += frames;
  const std::size_t captured = CapturedFrames();
  if (captured < askedFrames_)
    samples_.resize(samples_.size() + (askedFrames_ - captured) * channels_, 0);
}

void SoundCapture::Clear() {
  clearedFrames_ += samples_.size() / channels_;
  samples_.clear();
}

}  // namespace oxa
