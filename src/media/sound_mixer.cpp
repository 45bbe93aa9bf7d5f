#include "media/sound_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>

#include "media/ogg_stream.h"
#include "media/sound_capture.h"
#include "media/sound_volume.h"

namespace oxa {
namespace {

constexpr int kDeviceBufferFrames = 1024;
// A capture buffer is exactly one process tick of sound.
constexpr int kCaptureBufferFrames = kAudioFramesPerTick;
constexpr int kInitialChannels = 16;
// SDL numbers open output devices from 2; this bounds the search for ours.
constexpr SDL_AudioDeviceID kLastDeviceIdSearched = 64;

// Chooses the SDL audio driver for an output. The null and capture outputs use
// the "disk" driver into /dev/null: the real mixing code runs, nothing is heard.
void SelectDriver(AudioOutput output) {
  if (output == AudioOutput::kDevice) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return;
  }
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  // Null output keeps real time (a buffer's duration between buffers). The
  // capture device idles paused between pulls; 1 ms keeps that idle loop cheap
  // without slowing the pulls.
  const int delayMs =
      output == AudioOutput::kCapture ? 1 : kDeviceBufferFrames * 1000 / kAudioFrameRate;
  SDL_setenv("SDL_DISKAUDIODELAY", std::to_string(delayMs).c_str(), 1);
}

// SDL_mixer 2.6 does not expose its device id; ours is the one open device.
SDL_AudioDeviceID FindOpenOutputDevice() {
  for (SDL_AudioDeviceID id = 1; id <= kLastDeviceIdSearched; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  }
  return 0;
}

bool InitAudioSubsystem() {
  // The disk driver announces itself as a critical log line on every open.
  const SDL_LogPriority before = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, before);
  return ok;
}

bool OpenMixerDevice(AudioOutput output) {
  const SDL_LogPriority before = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
  const bool capture = output == AudioOutput::kCapture;
  // Capture needs the exact format its samples are read in.
  const int allowedChanges =
      capture ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  const int opened = Mix_OpenAudioDevice(kAudioFrameRate, AUDIO_S16SYS, kAudioChannels,
                                         capture ? kCaptureBufferFrames : kDeviceBufferFrames,
                                         nullptr, allowedChanges);
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, before);
  return opened == 0;
}

}  // namespace

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer() {
  Close();
}

bool SoundMixer::Open(AudioOutput output) {
  Close();
  output_ = output;
  SelectDriver(output);
  if (!InitAudioSubsystem()) return false;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (!OpenMixerDevice(output)) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  device_ = FindOpenOutputDevice();
  channelsAllocated_ = Mix_AllocateChannels(kInitialChannels);
  if (output == AudioOutput::kCapture) {
    capture_ = std::make_unique<SoundCapture>();
    capture_->Attach(device_, kAudioChannels);
  }
  return true;
}

void SoundMixer::Close() {
  if (!open_) return;
  if (capture_) capture_->Detach();
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  streamed_.clear();  // after their chunks, which point into them
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  capture_.reset();
  open_ = false;
  paused_ = false;
  device_ = 0;
  channelsGiven_ = 0;
  channelsAllocated_ = 0;
}

void SoundMixer::Pause() {
  paused_ = true;
  // The capture device is stopped between pulls anyway; MixFrames honours the flag.
  if (open_ && output_ != AudioOutput::kCapture && device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void SoundMixer::Resume() {
  paused_ = false;
  if (open_ && output_ != AudioOutput::kCapture && device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SoundMixer::SetMuted(bool muted) {
  muted_ = muted;
  if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

LoadResult SoundMixer::Decode(const SoundBytes& bytes, std::uint32_t& handle) {
  handle = 0;
  if (!open_) return LoadResult::Refused("no sound output");
  if (bytes.empty()) return LoadResult::Refused("the file is empty");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return LoadResult::Refused("the file is too large");
  }
  if (capture_) {
    handle = DecodeStreamed(bytes);
    if (handle != 0) return {};
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return LoadResult::Refused(SDL_GetError());
  // Closed here rather than by the loader, which leaves it open when it
  // does not recognise the data.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
  SDL_RWclose(source);
  if (!chunk) return LoadResult::Refused(Mix_GetError());
  // A chunk without a single frame would spin the mixer forever when looped.
  if (chunk->alen == 0) {
    Mix_FreeChunk(chunk);
    return LoadResult::Refused("the sound has no samples");
  }
  handle = AddChunk(chunk);
  return {};
}

std::uint32_t SoundMixer::AddChunk(Mix_Chunk* chunk) {
  chunks_.push_back(chunk);
  return static_cast<std::uint32_t>(chunks_.size());
}

// Capture only: there the caller's thread alone moves the mixing on, so
// decoding before each pull always keeps ahead of playing; a device plays
// on by itself. Only short sounds: a stream keeps its decoder and packed
// file until it is decoded to the end, which for music would be most of
// its first play. 0 when the file is not one to stream.
std::uint32_t SoundMixer::DecodeStreamed(const SoundBytes& bytes) {
  constexpr std::size_t kMaxStreamedBytes = 2u << 20;  // about 12 s
  std::unique_ptr<OggStream> stream =
      OggStream::Open(bytes, kAudioFrameRate, kAudioChannels, kMaxStreamedBytes);
  if (!stream) return 0;
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(stream->Data(), static_cast<Uint32>(stream->Size()));
  if (!chunk) return 0;
  const std::uint32_t handle = AddChunk(chunk);
  streamed_.push_back({handle, std::move(stream), -1});
  return handle;
}

// A chunk first played when F frames had been mixed is at most (now - F)
// frames in; a pull mixes whole buffers, so it may go one buffer past what
// it asks for.
void SoundMixer::DecodeAhead(std::size_t frames) {
  const std::size_t now = capture_->MixedFrames();
  for (Streamed& s : streamed_) {
    if (s.first_played < 0 || s.stream->Complete()) continue;
    const std::size_t reach = now - static_cast<std::size_t>(s.first_played) + frames +
                              2 * static_cast<std::size_t>(kCaptureBufferFrames);
    s.stream->DecodeTo(reach * kAudioChannels * sizeof(std::int16_t));
  }
}

int SoundMixer::NewChannel() {
  if (!open_) return -1;
  if (channelsGiven_ >= channelsAllocated_) {
    channelsAllocated_ = Mix_AllocateChannels(channelsAllocated_ * 2);
    if (channelsGiven_ >= channelsAllocated_) return -1;
  }
  return channelsGiven_++;
}

bool SoundMixer::ValidChannel(int channel) const {
  return open_ && channel >= 0 && channel < channelsGiven_;
}

Mix_Chunk* SoundMixer::ChunkOf(std::uint32_t handle) const {
  if (handle == 0 || handle > chunks_.size()) return nullptr;
  return chunks_[handle - 1];
}

void SoundMixer::Play(int channel, std::uint32_t chunk, bool loop, int volumePercent) {
  Mix_Chunk* data = ChunkOf(chunk);
  if (!ValidChannel(channel) || !data) return;
  for (Streamed& s : streamed_) {
    if (s.handle == chunk && s.first_played < 0) {
      s.first_played = static_cast<std::int64_t>(capture_->MixedFrames());
    }
  }
  Mix_Volume(channel, ToMixerVolume(volumePercent));
  Mix_PlayChannel(channel, data, loop ? -1 : 0);
}

void SoundMixer::SetVolume(int channel, int volumePercent) {
  if (ValidChannel(channel)) Mix_Volume(channel, ToMixerVolume(volumePercent));
}

bool SoundMixer::IsPlaying(int channel) const {
  return ValidChannel(channel) && Mix_Playing(channel) != 0;
}

void SoundMixer::Stop(int channel) {
  if (ValidChannel(channel)) Mix_HaltChannel(channel);
}

bool SoundMixer::MixFrames(std::size_t frames) {
  if (!open_ || !capture_) return false;
  if (paused_) {
    capture_->AppendSilence(frames);
    return true;
  }
  DecodeAhead(frames);
  return capture_->Pull(frames);
}

const std::vector<std::int16_t>& SoundMixer::Captured() const {
  static const std::vector<std::int16_t> kNothing;
  return capture_ ? capture_->Samples() : kNothing;
}

void SoundMixer::ClearCaptured() {
  if (capture_) capture_->Clear();
}

}  // namespace oxa
