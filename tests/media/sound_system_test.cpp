// The sound system heard through the capture output: every tick mixes exactly
// 1/30 s, so levels can be checked sample-exactly tick by tick.
#include "media/sound_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "media/sound_names.h"
#include "media/sound_volume.h"
#include "sound_test_support.h"
#include "test_files.h"

namespace oxa {
namespace {

using test::ConstantWav;
using test::LevelAt;
using test::PeakIn;

// A constant level of 6400 mixes to exactly 50 x mixer volume (0..128).
constexpr std::int16_t kLevel = 6400;
// Integer arithmetic: mixer volume 64 gives 6400 x 64 / 128 = 3200, and 19 gives 950.
int Heard(int mixerVolume) {
  return kLevel * mixerVolume / 128;
}

// Each test gets a capture-output system reading from fake files and counts how often the timer
// reset callback runs.
class CapturedSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sound.Init({AudioOutput::kCapture, ""}));
    sound.SetSource(files.Source());
    sound.SetTimerReset([this] { ++timerResets; });
  }
  void TearDown() override { sound.Shutdown(); }

  // One process tick as the shell runs it: fades, then the tick's output.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      sound.StepMusicFades();
      ASSERT_TRUE(sound.MixTick());
    }
  }
  // Mixes without stepping fades, for tests where only samples matter or fade levels must stay
  // put.
  void MixOnly(int count = 1) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(sound.MixTick());
  }
  int Level(int tick, int channel = 0) const {
    return LevelAt(sound.CapturedSamples(), tick, channel);
  }
  // Returns an empty view and records a failure when no music record has that name.
  MusicRecordView Track(const std::string& name) const {
    for (const MusicRecordView& view : sound.Music()) {
      if (view.name == name) return view;
    }
    ADD_FAILURE() << "no music record " << name;
    return {};
  }

  SoundSystem sound;
  test::FakeSoundFiles files;
  int timerResets = 0;
};

// A file that is there but is no sound is refused with the mixer's reason;
// one that is not there at all is missing.
TEST_F(CapturedSound, NotesTellRefusedSoundsFromMissingOnes) {
  testing::CapturedNotes notes;
  sound.SetNotes(&notes.Notes());
  const std::string text = "not a sound";
  files.disk["sounds\\BROKEN.WAV"] = SoundBytes(text.begin(), text.end());
  sound.PlaySound("broken.wav", 100);
  sound.PlaySound("gone.wav", 100);
  sound.PlayMusic("broken.wav", 100);
  sound.SetNotes(nullptr);
  const std::string said = notes.Said();
  for (const char* line :
       {"oxaplay: refused sound: broken.wav (", "oxaplay: refused music: broken.wav (",
        "oxaplay: missing sound: gone.wav\n"}) {
    EXPECT_NE(said.find(line), std::string::npos) << line << " in:\n" << said;
  }
  // A refused line must carry a non-empty reason inside its parentheses.
  EXPECT_EQ(said.find("refused sound: broken.wav ()"), std::string::npos) << said;
}

TEST_F(CapturedSound, SamplePlaysAtSoundVolumeTimesPercent) {
  files.disk["sounds\\CLICK.WAV"] = ConstantWav(1, kLevel, 0);
  const struct {
    int soundVolume, percent, mixerVolume;
  } cases[] = {{100, 100, 128}, {50, 30, 19}, {100, 1, 1}, {0, 100, 0}, {100, 0, 0}};
  int tick = 0;
  for (const auto& c : cases) {
    sound.SetSoundVolume(c.soundVolume);
    sound.PlaySound("click.wav", c.percent);
    MixOnly();
    EXPECT_EQ(Level(tick++), Heard(c.mixerVolume)) << c.soundVolume << " x " << c.percent;
  }
  // The volume is taken when the playback starts.
  sound.SetSoundVolume(100);
  files.disk["sounds\\LONG.WAV"] = ConstantWav(3, kLevel, 0);
  sound.PlaySound("LONG.WAV", 50);
  MixOnly();
  sound.SetSoundVolume(10);
  MixOnly();
  // LONG.WAV started at 100 x 50 = 50 percent, which is 64, and keeps it after the sound volume
  // drops to 10.
  EXPECT_EQ(Level(tick), Heard(64));
  EXPECT_EQ(Level(tick + 1), Heard(64));
  // Each file is read once, although click.wav played five times.
  EXPECT_EQ(files.reads,
            (std::vector<std::string>{"disk:sounds\\CLICK.WAV", "disk:sounds\\LONG.WAV"}));
}

// HIT plays at half level for 10 ticks. A fourth start while three still play takes over the
// oldest channel.
TEST_F(CapturedSound, AtMostThreePlaybacksPerSampleTheOldestTakenOver) {
  files.disk["sounds\\HIT.WAV"] = ConstantWav(10, kLevel / 2, 0);
  files.disk["sounds\\OTHER.WAV"] = ConstantWav(2, 0, kLevel);
  for (int tick = 0; tick < 4; ++tick) {
    sound.PlaySound("HIT.WAV", 100);
    if (tick == 3) sound.PlaySound("OTHER.WAV", 100);
    MixOnly();
  }
  MixOnly(11);
  // Started at ticks 0, 1, 2, 3; the fourth restarted the first one's channel,
  // so the playbacks end after ticks 10, 11 and 12.
  const int playbacks[] = {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 0, 0};
  for (int tick = 0; tick < 15; ++tick) {
    EXPECT_EQ(Level(tick), playbacks[tick] * Heard(128) / 2) << "tick " << tick;
  }
  // Another sample has its own three.
  EXPECT_EQ(Level(3, 1), Heard(128));
  EXPECT_EQ(Level(4, 1), Heard(128));
}

TEST_F(CapturedSound, SampleFailuresAreRememberedAndTheOggNameTried) {
  files.archive["sounds\\THEME.OGG"] = ConstantWav(1, kLevel, 0);
  sound.PlaySound("theme.mp3", 100);
  MixOnly();
  EXPECT_EQ(Level(0), Heard(128));
  // The MP3 name misses on disk and in the archive, so the OGG name is tried, which is found in
  // the archive.
  EXPECT_EQ(files.reads,
            (std::vector<std::string>{"disk:sounds\\THEME.MP3", "archive:sounds\\THEME.MP3",
                                      "disk:sounds\\THEME.OGG", "archive:sounds\\THEME.OGG"}));
  const std::vector<SampleRecordView> records = sound.Samples();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "THEME.MP3");
  EXPECT_FALSE(records[0].loaded);
  EXPECT_EQ(records[1].name, "THEME.OGG");
  EXPECT_TRUE(records[1].loaded);

  // Damaged data on disk hides the archive record and is not retried either.
  files.disk["sounds\\BAD.WAV"] = SoundBytes{'R', 'I', 'F', 'F', 1, 2, 3};
  files.archive["sounds\\BAD.WAV"] = ConstantWav(1, kLevel, 0);
  sound.PlaySound("BAD.WAV", 100);
  sound.PlaySound("GONE.WAV", 100);
  // Loads found or missing each reset the timer.
  EXPECT_EQ(timerResets, 6);  // one per new record, found or not

  files.reads.clear();
  sound.PlaySound("THEME.MP3", 100);
  sound.PlaySound("Theme.ogg", 100);
  sound.PlaySound("bad.wav", 100);
  sound.PlaySound("gone.wav", 100);
  MixOnly();
  // Every name, failed or loaded, is remembered, so none of the four plays reads a file.
  EXPECT_TRUE(files.reads.empty());
  EXPECT_EQ(timerResets, 6);
  // THEME.MP3 and Theme.ogg both resolve to the loaded OGG record, so tick 1 hears two playbacks
  // at full level. The bad and missing names add nothing.
  EXPECT_EQ(Level(1), 2 * Heard(128));
}

TEST_F(CapturedSound, LogoSoundsComeFromTheSoundFolderAtFullVolume) {
  files.disk["sounds\\LOGO2.MP3"] = ConstantWav(1, kLevel, 0);
  sound.SetSoundVolume(50);
  sound.PlayLogoSound(1);
  sound.PlayLogoSound(2);
  MixOnly();
  EXPECT_EQ(Level(0), Heard(64));
  EXPECT_EQ(files.reads[0], "disk:sounds\\LOGO1.MP3");
  // LOGO1 is missing under both names; the read list interleaves archive reads between the disk
  // reads.
  EXPECT_EQ(files.reads[2], "disk:sounds\\LOGO1.OGG");
}

// Tick 59 ends the 60-step fade at full level times the music volume of 50, which gives mixer
// volume 64.
TEST_F(CapturedSound, MusicFadesInOverSixtyTicksAndHoldsWhileLooping) {
  files.disk["sounds\\THEME.WAV"] = ConstantWav(7, kLevel, 0);  // shorter than the fade: loops
  sound.PlayMusic("theme.wav", 100);
  Tick(75);
  MusicFade fade{0, 1.0 / 60, 1.0};
  for (int tick = 0; tick < 75; ++tick) {
    StepMusicFade(fade);
    EXPECT_EQ(Level(tick), Heard(ToMixerVolume(MusicStreamVolume(50, fade.current))))
        << "tick " << tick;
  }
  EXPECT_EQ(Level(59), Heard(ToMixerVolume(50)));
  const MusicRecordView track = Track("THEME.WAV");
  EXPECT_TRUE(track.playing);
  EXPECT_EQ(track.fade.current, 1.0);
  EXPECT_EQ(track.fade.step, 0.0);
  // Music loads do not touch the timer.
  EXPECT_EQ(timerResets, 0);  // only sample loads reset the timer
}

TEST_F(CapturedSound, StoppedMusicRestartsFromTheBeginningButAFadingOneGoesOn) {
  // The first 20 ticks are positive and the next 200 negative, so the sign of a level tells where
  // playback stands.
  files.disk["sounds\\SONG.WAV"] = test::TwoPartWav(20, 200, kLevel);
  sound.SetMusicVolume(100);
  sound.PlayMusic("SONG.WAV", 100);
  Tick(70);
  EXPECT_LT(Level(69), 0);  // in the second part

  sound.StopMusic();
  Tick(10);
  // Within the 30-tick fade-out the track still plays: it fades back up from
  // two thirds, without restarting.
  sound.PlayMusic("SONG.WAV", 100);
  // Ten of thirty fade-out ticks leave 1 - 10/30 = 2/3, and the fade back in climbs the remaining
  // third in 60 steps.
  EXPECT_NEAR(Track("SONG.WAV").fade.current, 2.0 / 3, 1e-12);
  EXPECT_NEAR(Track("SONG.WAV").fade.step, (1.0 / 3) / 60, 1e-12);
  Tick(60);
  // 2/3 + 1/180 is about 0.672, heard as 67 percent. The negative sign shows the track did not
  // restart.
  EXPECT_EQ(Level(80), -Heard(ToMixerVolume(67)));  // 2/3 + 1/180, same place in the track
  EXPECT_EQ(Level(139), -Heard(128));

  sound.StopMusic();
  Tick(30);
  for (int tick = 140; tick < 170; ++tick) {
    // A 30-tick fade out from full: at tick 140 the level is 29/30, about 97 percent, and at tick
    // 169 it is 0.
    EXPECT_EQ(Level(tick), -Heard(ToMixerVolume(RoundHalfEven(100.0 * (169 - tick) / 30))))
        << "tick " << tick;
  }
  EXPECT_FALSE(Track("SONG.WAV").playing);
  Tick(5);
  EXPECT_EQ(PeakIn(sound.CapturedSamples(), 170, 174), 0);

  sound.PlayMusic("SONG.WAV", 100);
  Tick(21);
  // Once stopped, the track plays from its positive first part again.
  EXPECT_GT(Level(175), 0);  // the first part again
  EXPECT_GT(Level(194), 0);
  EXPECT_LT(Level(195), 0);
}

// At level 0 StopMusic has nothing to fade, so the track stops at once and later plays from the
// start.
TEST_F(CapturedSound, MusicStoppedBeforeItsFirstTickStopsAndRestartsLater) {
  files.disk["sounds\\SONG.WAV"] = test::TwoPartWav(20, 200, kLevel);
  sound.SetMusicVolume(100);
  sound.PlayMusic("SONG.WAV", 100);
  sound.StopMusic();  // still silent: nothing to fade
  EXPECT_FALSE(Track("SONG.WAV").playing);
  Tick(30);
  sound.PlayMusic("SONG.WAV", 100);
  Tick(1);
  EXPECT_GT(Level(30), 0);  // from the beginning
}

// DAY sounds on the left and NIGHT on the right. At tick 74, fifteen ticks into both fades, DAY is
// at 1 - 15/30 = 50 percent and NIGHT at 15/60 = 25 percent.
TEST_F(CapturedSound, CrossFadePlaysOneTrackFadingOutAndAnotherFadingIn) {
  files.disk["sounds\\DAY.WAV"] = ConstantWav(30, kLevel, 0);
  files.archive["sounds\\NIGHT.OGG"] = ConstantWav(30, 0, kLevel);
  sound.SetMusicVolume(100);
  sound.PlayMusic("DAY.WAV", 100);
  Tick(60);
  sound.StopMusic();
  sound.PlayMusic("NIGHT.MP3", 100);
  Tick(60);
  const struct { int tick, left, right; } heard[] = {{74, 50, 25}, {89, 0, 50}, {119, 0, 100}};
  for (const auto& h : heard) {
    EXPECT_EQ(Level(h.tick, 0), Heard(ToMixerVolume(h.left))) << "tick " << h.tick;
    EXPECT_EQ(Level(h.tick, 1), Heard(ToMixerVolume(h.right))) << "tick " << h.tick;
  }
  EXPECT_FALSE(Track("DAY.WAV").playing);
  // The MP3 name fails and is kept as its own unloaded record beside the OGG one that plays.
  EXPECT_FALSE(Track("NIGHT.MP3").loaded);
  EXPECT_TRUE(Track("NIGHT.OGG").playing);
  // The failed name is remembered: playing it again reads nothing.
  files.reads.clear();
  sound.PlayMusic("night.mp3", 40);
  EXPECT_TRUE(files.reads.empty());
  // Replaying retargets the playing OGG track's fade to 40 percent.
  EXPECT_DOUBLE_EQ(Track("NIGHT.OGG").fade.target, 0.4);
}

// 80 percent of music volume 50 is 40. Volume 25 gives 20 on the very next mix, with no fade step
// in between.
TEST_F(CapturedSound, MusicVolumeChangeReachesPlayingTracksAtOnce) {
  files.disk["sounds\\M.WAV"] = ConstantWav(30, kLevel, 0);
  sound.PlayMusic("M.WAV", 80);
  Tick(60);
  EXPECT_EQ(Level(59), Heard(ToMixerVolume(40)));
  sound.SetMusicVolume(25);
  MixOnly();
  EXPECT_EQ(Level(60), Heard(ToMixerVolume(20)));
}

TEST_F(CapturedSound, PausedOutputIsSilentAndResumesWhereItStopped) {
  files.disk["sounds\\A.WAV"] = test::TwoPartWav(1, 1, kLevel);
  sound.PlaySound("A.WAV", 100);
  MixOnly();
  sound.Pause();
  sound.PlaySound("A.WAV", 100);  // waits with the rest
  MixOnly(2);
  sound.Resume();
  MixOnly(3);
  // Each A.WAV play is one positive tick then one negative tick. After resuming, tick 3 mixes the
  // first play's second half with the second play's first half, giving 0.
  const int expected[] = {1, 0, 0, -1 + 1, -1, 0};
  for (int tick = 0; tick < 6; ++tick) {
    EXPECT_EQ(Level(tick), expected[tick] * Heard(128)) << "tick " << tick;
  }
}

// Half-scale mono should peak near 16384 in both output channels. Ticks 18 and 19, after the 15
// ticks of sound, must be silent.
TEST_F(CapturedSound, DecodesOggAndMp3) {
  // 0.5 s of a 440 Hz sine at half scale, 22 050 Hz mono, made with
  //   sox -n -r 22050 -c 1 -b 16 tone.wav synth 0.5 sine 440 vol 0.5
  // then "sox tone.wav -C 0 x.ogg" and "lame -b 32 tone.wav x.mp3".
  for (const char* file : {"tone_440hz_half_second.ogg", "tone_440hz_half_second.mp3"}) {
    std::ifstream in(std::string(OXA_SOURCE_DIR) + "/tests/media/sound_data/" + file,
                     std::ios::binary);
    ASSERT_TRUE(in) << file;
    files.disk["sounds\\" + SoundUpperName(file)] =
        SoundBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    sound.ClearCaptured();
    sound.PlaySound(file, 100);
    MixOnly(20);
    const std::vector<std::int16_t>& mix = sound.CapturedSamples();
    for (int channel = 0; channel < 2; ++channel) {
      EXPECT_NEAR(PeakIn(mix, 2, 12, channel), 16384, 2500) << file;
      EXPECT_EQ(PeakIn(mix, 18, 19, channel), 0) << file;
    }
    int crossings = 0;  // 440 Hz crosses zero 880 times a second
    for (int frame = 2 * kAudioFramesPerTick + 1; frame < 12 * kAudioFramesPerTick; ++frame) {
      if ((mix[2 * frame] >= 0) != (mix[2 * frame - 2] >= 0)) ++crossings;
    }
    // Ten ticks of 1/30 s at 880 crossings a second give about 293.
    EXPECT_NEAR(crossings, 880 * 10 / 30, 10) << file;
  }
}

// A file with zero frames is not kept as loaded, either as music or as a sample.
TEST_F(CapturedSound, SoundsWithoutASingleFrameAreRejected) {
  files.disk["sounds\\EMPTY.WAV"] = ConstantWav(0, 0, 0);
  sound.PlayMusic("EMPTY.WAV", 100);
  sound.PlaySound("EMPTY.WAV", 100);
  Tick(2);
  EXPECT_FALSE(Track("EMPTY.WAV").loaded);
  EXPECT_FALSE(sound.Samples()[0].loaded);
}

TEST(SoundSystemOutput, CaptureIsWrittenAsWavOnShutdown) {
  const std::string path = ::testing::TempDir() + "oxa_sound_capture.wav";
  std::remove(path.c_str());
  test::FakeSoundFiles files;
  files.disk["sounds\\A.WAV"] = ConstantWav(1, 1000, -2000);
  SoundSystem sound;
  ASSERT_TRUE(sound.Init({AudioOutput::kCapture, path}));
  sound.SetSource(files.Source());
  sound.PlaySound("A.WAV", 100);
  ASSERT_TRUE(sound.MixTick());
  ASSERT_TRUE(sound.MixTick());
  const std::vector<std::int16_t> mixed = sound.CapturedSamples();
  sound.Shutdown();

  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &data, &length), nullptr) << SDL_GetError();
  EXPECT_EQ(spec.freq, 44100);
  EXPECT_EQ(spec.channels, 2);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  const std::vector<std::int16_t> read(reinterpret_cast<std::int16_t*>(data),
                                       reinterpret_cast<std::int16_t*>(data + length));
  SDL_FreeWAV(data);
  EXPECT_EQ(read, mixed);
  // Two mixed ticks of stereo 16-bit samples; the one-tick sound leaves tick 1 silent.
  EXPECT_EQ(read.size(), 2u * 2 * kAudioFramesPerTick);
  EXPECT_EQ(LevelAt(read, 0, 0), 1000);
  EXPECT_EQ(LevelAt(read, 0, 1), -2000);
  EXPECT_EQ(LevelAt(read, 1, 0), 0);
}

// With no Init, nothing is read and MixTick answers false. The names are still remembered, as
// failed.
TEST(SoundSystemOutput, WithoutOutputNothingIsReadOrPlayed) {
  test::FakeSoundFiles files;
  files.disk["sounds\\A.WAV"] = ConstantWav(1, 1000, 0);
  SoundSystem sound;
  sound.SetSource(files.Source());
  sound.PlaySound("A.WAV", 100);
  sound.PlayMusic("A.WAV", 100);
  sound.StopMusic();
  sound.StepMusicFades();
  sound.SetMusicVolume(10);
  sound.Pause();
  sound.Resume();
  EXPECT_FALSE(sound.MixTick());
  EXPECT_TRUE(files.reads.empty());
  ASSERT_EQ(sound.Samples().size(), 2u);  // A.WAV and A.OGG, both remembered as failed
  EXPECT_FALSE(sound.Samples()[0].loaded);
  EXPECT_FALSE(sound.Music()[0].loaded);
}

TEST(SoundSystemOutput, NullOutputMixesInRealTimeAndPauses) {
  SoundMixer mixer;
  ASSERT_TRUE(mixer.Open(AudioOutput::kNull));
  std::uint32_t chunk = 0;
  ASSERT_TRUE(mixer.Decode(ConstantWav(1, 1000, 0), chunk));
  const int channel = mixer.NewChannel();
  ASSERT_NE(chunk, 0u);
  ASSERT_GE(channel, 0);
  // The null output mixes on its own clock, so MixFrames answers false.
  EXPECT_FALSE(mixer.MixFrames(kAudioFramesPerTick));  // only capture is driven by ticks

  const auto playsFor = [&](int maxMs) {
    int waited = 0;
    while (mixer.IsPlaying(channel) && waited < maxMs) {
      SDL_Delay(5);
      waited += 5;
    }
    return waited;
  };
  mixer.Pause();
  mixer.Play(channel, chunk, /*loop=*/false, 100);
  // One tick is about 33 ms of sound, yet it is still playing after 200 ms of pause.
  EXPECT_GE(playsFor(200), 200);  // 33 ms of sound, held by the pause
  mixer.Resume();
  EXPECT_LT(playsFor(3000), 3000);
  mixer.Close();
  EXPECT_FALSE(mixer.IsOpen());
}

}  // namespace
}  // namespace oxa
