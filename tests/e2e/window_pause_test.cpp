// Deactivating the window pauses the game: no ticks run, the sound stops
// where it is, and activation carries on from there without catching up.
#include "media/sound_mixer.h"
#include "media/sound_wav.h"
#include "scripted_game.h"
#include "wav_reading.h"

namespace oxa {
namespace {

using testing::GameWith;
using testing::kFirstShowTick;
using testing::ScriptedGame;
using testing::Audible;
using testing::WavSamples;

constexpr std::int16_t kToneLevel = 8000;
constexpr int kToneTicks = 150;  // longer than the run: it never ends by itself

const char* kToneRoot = R"(  SoundFile = "snd.ini"
  exMouseMove = <<END
    SetIni('T', 'MoveHook', 'ran');
  END
)";

const char* kToneScreen = R"(    exInit = <<END
      TICKS := 0;
    END
    exShow = <<END
      PlaySnd('Fx.Tone');
    END
    exProcess = <<END
      TICKS := TICKS + 1;
      SetIni('T', 'Ticks', IntToStr(TICKS));
      SetIni('T', 'Msx', IntToStr(MSX));
    END
)";

TEST_F(ScriptedGame, InactiveWindowStopsTicksAndSoundAndResumesWithoutCatchingUp) {
  std::vector<std::int16_t> tone(
      static_cast<size_t>(kToneTicks) * kAudioFramesPerTick * kAudioChannels, kToneLevel);
  std::filesystem::create_directories(dir_ / "sounds");
  ASSERT_TRUE(WriteWav16File((dir_ / "sounds" / "tone.wav").string(), tone, kAudioFrameRate,
                             kAudioChannels));
  File("snd.ini", "[Fx]\r\nTone=100:tone.wav\r\n");

  const int off = kFirstShowTick + 18, on = kFirstShowTick + 58, last = kFirstShowTick + 98;
  const std::string events = std::to_string(off) + " activate 0\n" + std::to_string(off + 10) +
                             " move 321 123\n" +  // while paused
                             std::to_string(on) + " activate 1\n";
  const auto wav = dir_ / "mix.wav";
  ASSERT_EQ(Play(GameWith(kToneRoot, kToneScreen), events, last, "--wav " + wav.string()), 0)
      << testing::ReadFile(dir_ / "player.log");

  // Process ticks ran from the one after the show up to the deactivation,
  // then from the activation on: the pause is not made up for.
  const int expected = (off - 1 - kFirstShowTick) + (last - on + 1);
  EXPECT_EQ(Reported("Ticks"), std::to_string(expected));
  // The paused move only updated the position; no hook ran for it.
  EXPECT_EQ(Reported("Msx"), "321");
  EXPECT_EQ(Reported("MoveHook"), "<none>");

  const auto samples = WavSamples(testing::ReadFile(wav));
  ASSERT_GE(samples.size(), static_cast<size_t>(last) * kAudioFramesPerTick * kAudioChannels);
  EXPECT_FALSE(Audible(samples, kFirstShowTick - 1));
  for (int tick = kFirstShowTick; tick <= last; ++tick) {
    const bool paused = tick >= off && tick < on;
    ASSERT_EQ(Audible(samples, tick), !paused) << "tick " << tick;
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace oxa
