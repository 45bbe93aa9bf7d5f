// The player's sounds and music. Short sounds are decoded once per name and
// played on a fresh channel each time; music tracks loop on channels of their
// own and fade tick by tick towards a target, several at once (a cross-fade
// is one track fading out while another fades in).
//
// Names are remembered with the result of their first load, failures too, so
// a missing file is looked for once. Records live until Shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "media/music_fade.h"
#include "media/sound_mixer.h"
#include "media/sound_playbacks.h"
#include "media/sound_source.h"

namespace oxa {

class AuthorNotes;

inline constexpr int kDefaultSoundVolume = 100;
inline constexpr int kDefaultMusicVolume = 50;

struct AudioOptions {
  AudioOutput output = AudioOutput::kDevice;
  // Capture output only: Shutdown writes everything mixed to this WAV file.
  std::string captureWavPath;
};

struct SampleRecordView {
  std::string name;
  bool loaded = false;
};

struct MusicRecordView {
  std::string name;
  bool loaded = false;
  bool playing = false;
  MusicFade fade;
};

class SoundSystem {
 public:
  SoundSystem();
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Opens the output. The player goes on without sound when this fails: every
  // load then gives nothing. Call CheckMixerVersion (sound_version.h) first.
  bool Init(const AudioOptions& options);
  // Stops everything, forgets all records and closes the output; writes the
  // capture file when one was asked for. Call before SDL_Quit.
  void Shutdown();
  bool IsOpen() const { return mixer_.IsOpen(); }

  void SetSource(SoundSource source) { source_ = std::move(source); }
  // Called after each sample load so that the frame timer does not catch up
  // the time the load took.
  void SetTimerReset(std::function<void()> reset) { timerReset_ = std::move(reset); }
  // Told of every sound or music file that cannot be found or played.
  void SetNotes(AuthorNotes* notes) { notes_ = notes; }

  // All output, for window deactivation and activation.
  void Pause() { mixer_.Pause(); }
  void Resume() { mixer_.Resume(); }
  // The player's mute (Ctrl+M): the volumes, and the settings file, stay.
  void SetMuted(bool muted) { mixer_.SetMuted(muted); }
  bool Muted() const { return mixer_.Muted(); }

  // `volumePercent` is a percent of the sound volume.
  void PlaySound(std::string_view file, int volumePercent);
  // Logo sound `index` (1..10) at full volume.
  void PlayLogoSound(int index);
  // Fades the track to `volumePercent` of the music volume over 60 ticks,
  // starting it from its beginning when it is not playing.
  void PlayMusic(std::string_view file, int volumePercent);
  // Fades every track out over 30 ticks; a track at 0 stops.
  void StopMusic();
  // Once per process tick in every phase after the logos.
  void StepMusicFades();

  int SoundVolume() const { return soundVolume_; }
  // Sounds started later use it.
  void SetSoundVolume(int percent) { soundVolume_ = percent; }
  int MusicVolume() const { return musicVolume_; }
  // Reaches every playing track at once.
  void SetMusicVolume(int percent);

  // Capture output: mixes one tick (1/30 s) of sound. Call once per process
  // tick in every phase. False in other outputs.
  bool MixTick() { return mixer_.MixFrames(kAudioFramesPerTick); }
  const std::vector<std::int16_t>& CapturedSamples() const { return mixer_.Captured(); }
  void ClearCaptured() { mixer_.ClearCaptured(); }

  std::vector<SampleRecordView> Samples() const;
  std::vector<MusicRecordView> Music() const;

 private:
  struct SampleRecord {
    std::string name;
    std::uint32_t handle = 0;
    std::string refused;  // why the file found was not played; empty otherwise
  };
  struct MusicRecord {
    std::string name;
    std::uint32_t handle = 0;
    int channel = -1;
    MusicFade fade;
    std::string refused;  // why the file found was not played; empty otherwise
  };

  // A handle, 0 when there is no such sound (`refused` empty) or when it
  // was refused (`refused` says why).
  std::uint32_t DecodeFromSource(const std::string& name, std::string& refused);
  // Tells the author's notes that `file` cannot be played: refused when one
  // of `records` was, otherwise missing.
  template <class Record>
  void NoteUnplayable(const char* what, std::string_view file, const std::vector<Record>& records,
                      const std::string& name, const std::string& alternative) const;
  std::uint32_t LoadSample(const std::string& name);
  std::uint32_t LoadMusic(const std::string& name);
  const MusicRecord* FirstMusic(const std::string& name, const std::string& alternative) const;
  MusicRecord* FirstLoadedMusic(const std::string& name, const std::string& alternative);
  bool IsPlaying(const MusicRecord& record) const;

  SoundMixer mixer_;
  SoundPlaybacks playbacks_{mixer_};
  SoundSource source_;
  std::function<void()> timerReset_;
  std::string captureWavPath_;
  std::vector<SampleRecord> samples_;
  std::vector<MusicRecord> music_;
  AuthorNotes* notes_ = nullptr;
  int soundVolume_ = kDefaultSoundVolume;
  int musicVolume_ = kDefaultMusicVolume;
};

}  // namespace oxa
