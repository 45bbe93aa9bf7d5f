// Names, volume scales and music fades: the arithmetic under the sound system.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "media/music_fade.h"
#include "media/sound_names.h"
#include "media/sound_source.h"
#include "media/sound_version.h"
#include "media/sound_volume.h"
#include "sound_test_support.h"

namespace oxa {
namespace {

// Only ASCII letters are upper-cased; path separators and digits pass through unchanged.
TEST(SoundNames, UpperCaseAlternativeAndLogoNames) {
  EXPECT_EQ(SoundUpperName("music\\Theme_1.mp3"), "MUSIC\\THEME_1.MP3");
  // Bytes above 127 belong to the game's code page and stay as they are.
  EXPECT_EQ(SoundUpperName("\xE9t\xE9.wav"), "\xE9T\xE9.WAV");

  // The alternative name replaces the last three characters with OGG, whether or not they follow a
  // dot. Shorter names become just "OGG".
  const struct {
    const char* name;
    const char* alternative;
  } cases[] = {
      {"THEME.MP3", "THEME.OGG"},
      {"THEME.OGG", "THEME.OGG"},
      {"DOOR.WAVE", "DOOR.WOGG"},
      {"ABC", "OGG"},
      {"AB", "OGG"},
      {"", "OGG"},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundAlternativeName(c.name), c.alternative) << c.name;

  // Logo numbers are written in decimal with no padding.
  EXPECT_EQ(LogoSoundName(1), "logo1.mp3");
  EXPECT_EQ(LogoSoundName(10), "logo10.mp3");
}

// Percent is clamped to 0..100 and scaled to 0..128, rounding to nearest: 15 gives 19.2, so 19; 99
// gives 126.72, so 127. INT_MAX clamps rather than overflowing.
TEST(SoundVolume, PercentMapsOntoMixerScaleKeepingBothEnds) {
  const struct {
    int percent;
    int mixer;
  } cases[] = {{0, 0},     {1, 1},     {15, 19}, {50, 64},      {99, 127},
               {100, 128}, {150, 128}, {-5, 0},  {INT_MAX, 128}};
  for (const auto& c : cases) EXPECT_EQ(ToMixerVolume(c.percent), c.mixer) << c.percent;
}

// The product over 100 truncates toward zero: 33 x 50 / 100 = 16.5 becomes 16, and -16.5 becomes
// -16. INT_MAX squared saturates at INT_MAX.
TEST(SoundVolume, SamplePlaybackVolumeTruncates) {
  EXPECT_EQ(SamplePlaybackVolume(50, 30), 15);
  EXPECT_EQ(SamplePlaybackVolume(100, 100), 100);
  EXPECT_EQ(SamplePlaybackVolume(33, 50), 16);  // 16.5 truncated
  EXPECT_EQ(SamplePlaybackVolume(-33, 50), -16);
  EXPECT_EQ(SamplePlaybackVolume(INT_MAX, INT_MAX), INT_MAX);
}

TEST(SoundVolume, RoundsHalvesToEven) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{0.5, 0},    {1.5, 2},  {2.5, 2},   {3.5, 4},   {2.4999, 2},
               {2.5001, 3}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {41.666, 42}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  // Values past the int range saturate, and NaN gives 0.
  EXPECT_EQ(RoundHalfEven(1e300), INT_MAX);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

// Runs the fade until it stops changing; answers the ticks taken.
int TicksUntilSettled(MusicFade& fade, bool* stopped = nullptr) {
  for (int tick = 1; tick <= 1000; ++tick) {
    const bool stop = StepMusicFade(fade);
    if (fade.step == 0) {
      if (stopped) *stopped = stop;
      return tick;
    }
  }
  return -1;
}

// A fade in aims from the current level, or from 0 when nothing plays, to volume / 100 in 60 equal
// steps. For example, 0.9 playing to 30 steps by -0.6 / 60. Fading out takes 30 ticks from any
// level.
TEST(MusicFadeArithmetic, FadesTakeSixtyTicksUpAndThirtyDown) {
  const struct {
    double current;
    bool playing;
    int volume;
    double step;
    int ticks;
  } cases[] = {
      {0.0, false, 100, 1.0 / 60, 60},
      {0.7, false, 80, 0.8 / 60, 60},  // not playing: starts from silence
      {0.5, true, 100, 0.5 / 60, 60},  // already playing: from its level
      {0.9, true, 30, -0.6 / 60, 60},
  };
  for (const auto& c : cases) {
    MusicFade fade{c.current, 0, 0};
    AimMusicFade(fade, c.volume, c.playing);
    EXPECT_DOUBLE_EQ(fade.step, c.step) << c.current << " -> " << c.volume;
    EXPECT_EQ(TicksUntilSettled(fade), c.ticks) << c.current << " -> " << c.volume;
    // The exact equality shows the last step lands precisely on the target, with no floating-point
    // drift.
    EXPECT_EQ(fade.current, c.volume / 100.0);
  }

  for (int percent = 1; percent <= 100; ++percent) {
    MusicFade fade{percent / 100.0, 0, percent / 100.0};
    EXPECT_FALSE(FadeMusicOut(fade));
    bool stopped = false;
    EXPECT_EQ(TicksUntilSettled(fade, &stopped), 30) << percent;
    EXPECT_TRUE(stopped) << percent;
    EXPECT_EQ(fade.current, 0.0);
  }
}

// Stopping happens only when a fade reaches zero. Settling at 0.4 reports no stop.
TEST(MusicFadeArithmetic, OnlyAFadeArrivingAtSilenceStopsTheStream) {
  MusicFade down{0.9, 0, 0};
  AimMusicFade(down, 40, true);
  bool stopped = true;
  TicksUntilSettled(down, &stopped);
  EXPECT_FALSE(stopped);
  EXPECT_DOUBLE_EQ(down.current, 0.4);

  // A level held without a fade is never "arrived" and never stopped.
  MusicFade still{0.0, 0, 0};
  // With a step of zero, StepMusicFade reports no stop even at level 0.
  EXPECT_FALSE(StepMusicFade(still));

  // A silent stream has nothing to fade: it is to be stopped at once.
  MusicFade silent{0.0, 1.0 / 60, 1.0};
  // FadeMusicOut answers true at level 0 and clears the step, so the caller stops the stream at
  // once.
  EXPECT_TRUE(FadeMusicOut(silent));
  EXPECT_EQ(silent.step, 0.0);

  // Playing at volume 0 fades down to silence and stops like StopMusic.
  MusicFade toZero{0.6, 0, 0.6};
  AimMusicFade(toZero, 0, true);
  TicksUntilSettled(toZero, &stopped);
  EXPECT_TRUE(stopped);
}

// The product is rounded half to even: 50 x 3 / 60 = 2.5 gives 2, and 50 x 9 / 60 = 7.5 gives 8.
TEST(MusicFadeArithmetic, StreamVolumeIsMusicVolumeTimesLevelHalvesToEven) {
  EXPECT_EQ(MusicStreamVolume(50, 3.0 / 60), 2);  // 2.5
  EXPECT_EQ(MusicStreamVolume(50, 9.0 / 60), 8);  // 7.5
  EXPECT_EQ(MusicStreamVolume(50, 1.0), 50);
  EXPECT_EQ(MusicStreamVolume(0, 1.0), 0);
}

// Lookups prefix "sounds\\" and try the disk before the archive. The archive is read only when the
// disk misses, and a default SoundSource finds nothing.
TEST(SoundSourceLookup, GameFolderFirstThenArchive) {
  const SoundBytes onDisk{1}, inArchive{2};
  const struct {
    bool disk, archive;
    std::optional<SoundBytes> found;
    std::vector<std::string> reads;
  } cases[] = {
      {true, true, onDisk, {"disk:sounds\\X.WAV"}},
      {false, true, inArchive, {"disk:sounds\\X.WAV", "archive:sounds\\X.WAV"}},
      {false, false, std::nullopt, {"disk:sounds\\X.WAV", "archive:sounds\\X.WAV"}},
  };
  for (const auto& c : cases) {
    test::FakeSoundFiles files;
    if (c.disk) files.disk["sounds\\X.WAV"] = onDisk;
    if (c.archive) files.archive["sounds\\X.WAV"] = inArchive;
    EXPECT_EQ(files.Source().Load("X.WAV"), c.found);
    EXPECT_EQ(files.reads, c.reads);
  }
  EXPECT_EQ(SoundSource{}.Load("X.WAV"), std::nullopt);
}

// The major must match and the minor must be at least the built one; the patch is ignored, so
// 2.6.0 passes against 2.6.2. The message names only major.minor.
TEST(SoundVersion, SameMajorAndAtLeastTheBuiltMinor) {
  const LibraryVersion built{2, 6, 2};
  EXPECT_TRUE(IsMixerVersionAccepted(built, {2, 6, 0}));
  EXPECT_TRUE(IsMixerVersionAccepted(built, {2, 8, 1}));
  EXPECT_FALSE(IsMixerVersionAccepted(built, {2, 5, 9}));
  EXPECT_FALSE(IsMixerVersionAccepted(built, {3, 6, 2}));
  EXPECT_FALSE(IsMixerVersionAccepted(built, {0, 0, 0}));
  EXPECT_EQ(MixerVersionMessage(built), "SDL_mixer version 2.6 was not loaded!");
  EXPECT_EQ(CheckMixerVersion(), std::nullopt);
}

}  // namespace
}  // namespace oxa
