/*
 * Registers sounds and music by upper-cased name, reading each through the SoundSource and
 * decoding it in the SoundMixer. Every attempt, failed ones included, is recorded, so a name is
 * tried at most once until Shutdown. Short sounds play through SoundPlaybacks. Each loaded music
 * track loops on its own channel, with its volume driven by a fade that StepMusicFades advances.
 */
#include "media/sound_system.h"

#include "media/sound_names.h"
#include "media/sound_volume.h"
#include "media/sound_wav.h"
#include "platform/author_notes.h"

namespace oxa {

SoundSystem::SoundSystem() = default;

SoundSystem::~SoundSystem() {
  Shutdown();
}

bool SoundSystem::Init(const AudioOptions& options) {
  Shutdown();
  // Only capture output keeps samples to write, so other outputs clear the path and Shutdown
  // writes no WAV file.
  captureWavPath_ = options.output == AudioOutput::kCapture ? options.captureWavPath : "";
  return mixer_.Open(options.output);
}

void SoundSystem::Shutdown() {
  if (mixer_.IsOpen() && !captureWavPath_.empty()) {
    WriteWav16File(captureWavPath_, mixer_.Captured(), kAudioFrameRate, kAudioChannels);
  }
  captureWavPath_.clear();
  mixer_.Close();
  // Channels held by playbacks are stale after Close, so they are forgotten along with the
  // records.
  playbacks_.Reset();
  samples_.clear();
  music_.clear();
}

std::uint32_t SoundSystem::DecodeFromSource(const std::string& name, std::string& refused) {
  // Without an output nothing could be played: do not read the file at all.
  if (!mixer_.IsOpen()) return 0;
  const std::optional<SoundBytes> bytes = source_.Load(name);
  if (!bytes) return 0;
  std::uint32_t handle = 0;
  // The refusal's reason is kept for NoteUnplayable. When no file was found, refused stays empty,
  // and NoteUnplayable reports the file as missing.
  refused = mixer_.Decode(*bytes, handle).Why();
  return handle;
}

template <class Record>
void SoundSystem::NoteUnplayable(const char* what, std::string_view file,
                                 const std::vector<Record>& records, const std::string& name,
                                 const std::string& alternative) const {
  if (!notes_) return;
  for (const Record& record : records) {
    // The first record of either name that has a reason wins; otherwise the file is reported
    // missing.
    if ((record.name == name || record.name == alternative) && !record.refused.empty()) {
      notes_->Refused(what, std::string(file), record.refused);
      return;
    }
  }
  notes_->Missing(what, std::string(file));
}

std::uint32_t SoundSystem::LoadSample(const std::string& name) {
  for (const SampleRecord& record : samples_) {
    if (record.name == name) return record.handle;
  }
  std::string refused;
  const std::uint32_t handle = DecodeFromSource(name, refused);
  // Failures are cached too, with handle 0, so a missing sound is not searched for again on every
  // play.
  samples_.push_back({name, handle, refused});
  if (timerReset_) timerReset_();
  return handle;
}

void SoundSystem::PlaySound(std::string_view file, int volumePercent) {
  const std::string name = SoundUpperName(file);
  const std::string alternative = SoundAlternativeName(name);
  std::uint32_t handle = 0;
  for (const SampleRecord& record : samples_) {
    if (record.name == name || record.name == alternative) {
      handle = record.handle;
      break;
    }
  }
  // Example: a missing THEME.MP3 on its first play tries THEME.MP3, then THEME.OGG, and records
  // both. Later plays hit the cached records instead of reading again.
  if (handle == 0) handle = LoadSample(name);
  if (handle == 0) handle = LoadSample(alternative);
  if (handle == 0) {
    NoteUnplayable("sound", file, samples_, name, alternative);
    return;
  }
  playbacks_.Play(handle, SamplePlaybackVolume(soundVolume_, volumePercent));
}

void SoundSystem::PlayLogoSound(int index) {
  PlaySound(LogoSoundName(index), 100);
}

std::uint32_t SoundSystem::LoadMusic(const std::string& name) {
  for (const MusicRecord& record : music_) {
    if (record.name == name) return record.handle;
  }
  MusicRecord record{name, 0, -1, {}, {}};
  record.handle = DecodeFromSource(name, record.refused);
  if (record.handle != 0) {
    record.channel = mixer_.NewChannel();
    // A decoded chunk with no channel cannot play, so the record counts as not loaded while
    // refused stays empty.
    if (record.channel < 0) record.handle = 0;
  }
  music_.push_back(record);
  return record.handle;
}

const SoundSystem::MusicRecord* SoundSystem::FirstMusic(const std::string& name,
                                                        const std::string& alternative) const {
  for (const MusicRecord& record : music_) {
    if (record.name == name || record.name == alternative) return &record;
  }
  return nullptr;
}

SoundSystem::MusicRecord* SoundSystem::FirstLoadedMusic(const std::string& name,
                                                        const std::string& alternative) {
  for (MusicRecord& record : music_) {
    if (record.handle != 0 && (record.name == name || record.name == alternative)) return &record;
  }
  return nullptr;
}

bool SoundSystem::IsPlaying(const MusicRecord& record) const {
  return record.handle != 0 && mixer_.IsPlaying(record.channel);
}

void SoundSystem::PlayMusic(std::string_view file, int volumePercent) {
  const std::string name = SoundUpperName(file);
  const std::string alternative = SoundAlternativeName(name);
  const MusicRecord* first = FirstMusic(name, alternative);
  // Loads only when no record exists yet or the first record found failed. A cached THEME.MP3
  // failure returns 0 at once, and THEME.OGG is tried next.
  if (!first || first->handle == 0) {
    if (LoadMusic(name) == 0) LoadMusic(alternative);
  }
  MusicRecord* record = FirstLoadedMusic(name, alternative);
  if (!record) {
    NoteUnplayable("music", file, music_, name, alternative);
    return;
  }
  const bool playing = IsPlaying(*record);
  // A playing track keeps its position and only retargets its fade. A stopped one restarts looping
  // at mixer volume 0 until StepMusicFades sets its volume from the fade.
  AimMusicFade(record->fade, volumePercent, playing);
  if (!playing) mixer_.Play(record->channel, record->handle, /*loop=*/true, 0);
}

void SoundSystem::StopMusic() {
  for (MusicRecord& record : music_) {
    // Only records for which FadeMusicOut returns true are halted here; the others keep playing
    // under their fade.
    if (FadeMusicOut(record.fade) && IsPlaying(record)) mixer_.Stop(record.channel);
  }
}

void SoundSystem::StepMusicFades() {
  for (MusicRecord& record : music_) {
    if (!IsPlaying(record)) continue;
    if (StepMusicFade(record.fade)) mixer_.Stop(record.channel);
    mixer_.SetVolume(record.channel, MusicStreamVolume(musicVolume_, record.fade.current));
  }
}

void SoundSystem::SetMusicVolume(int percent) {
  musicVolume_ = percent;
  for (const MusicRecord& record : music_) {
    if (IsPlaying(record)) {
      mixer_.SetVolume(record.channel, MusicStreamVolume(musicVolume_, record.fade.current));
    }
  }
}

std::vector<SampleRecordView> SoundSystem::Samples() const {
  std::vector<SampleRecordView> views;
  for (const SampleRecord& record : samples_) views.push_back({record.name, record.handle != 0});
  return views;
}

std::vector<MusicRecordView> SoundSystem::Music() const {
  std::vector<MusicRecordView> views;
  for (const MusicRecord& record : music_) {
    views.push_back({record.name, record.handle != 0, IsPlaying(record), record.fade});
  }
  return views;
}

}  // namespace oxa
