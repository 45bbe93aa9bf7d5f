// Thin layer over SDL2_mixer: the audio device, decoded sounds and the
// channels they play on. Everything above it speaks in percents and handles.
//
// Every sound, music included, is decoded into a chunk (WAV, OGG and MP3
// through Mix_LoadWAV_RW) and played on a mixer channel; music loops on a
// channel of its own. When the caller drives the mixing (capture), plain
// Ogg files are decoded only as far as playing has reached, so a sound that
// starts with the game costs nothing before the first frame. SDL_mixer's music API plays a single
// stream, and the player needs several music streams fading at once with their own volumes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/sound_source.h"
#include "platform/load_result.h"

struct Mix_Chunk;

namespace oxa {

class OggStream;
class SoundCapture;

enum class AudioOutput {
  kDevice,   // the platform's default audio output
  kNull,     // same mixing in real time, output discarded (--headless)
  kCapture,  // mixing driven tick by tick by the caller, output kept
};

inline constexpr int kAudioFrameRate = 44100;
inline constexpr int kAudioChannels = 2;
inline constexpr int kAudioFramesPerTick = kAudioFrameRate / 30;

class SoundMixer {
 public:
  SoundMixer();
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Opens the audio device at 44 100 Hz, 16-bit stereo. Only one mixer can be
  // open in a process (SDL_mixer is process-wide), and it owns SDL's audio
  // subsystem: nobody else may initialise SDL_INIT_AUDIO, or the driver chosen
  // for the output would not apply. False when it failed; every later call
  // then does nothing.
  bool Open(AudioOutput output);
  void Close();
  bool IsOpen() const { return open_; }
  AudioOutput Output() const { return output_; }

  // Pauses or resumes all output; sounds started while paused wait too.
  void Pause();
  void Resume();

  // Silences all output without touching any channel's volume.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  // Decodes a whole file; the bytes may be released afterwards. Sets
  // `handle`, 0 and refused with the reason when the data is not a sound
  // the mixer can play.
  LoadResult Decode(const SoundBytes& bytes, std::uint32_t& handle);

  // A channel no one else has been given; -1 when the mixer is closed.
  int NewChannel();

  // Starts `chunk` from its beginning on `channel` (stopping what was there)
  // at `volumePercent` (0..100).
  void Play(int channel, std::uint32_t chunk, bool loop, int volumePercent);
  void SetVolume(int channel, int volumePercent);
  bool IsPlaying(int channel) const;
  void Stop(int channel);

  // Capture output only: mixes `frames` more frames (silence while paused).
  // False in other outputs or when mixing failed.
  bool MixFrames(std::size_t frames);
  // Captured interleaved stereo samples; empty in other outputs.
  const std::vector<std::int16_t>& Captured() const;
  void ClearCaptured();

 private:
  // A chunk playing from a sound decoded as far as playing has reached, and
  // the captured frame count when it was first played (-1: not yet).
  struct Streamed {
    std::uint32_t handle = 0;
    std::unique_ptr<OggStream> stream;
    std::int64_t first_played = -1;
  };

  bool ValidChannel(int channel) const;
  Mix_Chunk* ChunkOf(std::uint32_t handle) const;
  std::uint32_t AddChunk(Mix_Chunk* chunk);
  std::uint32_t DecodeStreamed(const SoundBytes& bytes);
  void DecodeAhead(std::size_t frames);

  bool open_ = false;
  bool paused_ = false;
  bool muted_ = false;
  AudioOutput output_ = AudioOutput::kDevice;
  std::uint32_t device_ = 0;
  int channelsGiven_ = 0;
  int channelsAllocated_ = 0;
  std::vector<Mix_Chunk*> chunks_;
  std::vector<Streamed> streamed_;
  std::unique_ptr<SoundCapture> capture_;
};

}  // namespace oxa
