// Headless runs mix their sound tick by tick; the samples stay only for a WAV file.
#include "media/sound_system.h"
#include "shell/run_loops.h"
#include "shell_fixture.h"

namespace oxa::testing {
namespace {

TEST_F(PlayerFixture, MixedSoundIsKeptOnlyForAWavFile) {
  SoundSystem mixer;
  ASSERT_TRUE(mixer.Init({AudioOutput::kCapture, ""}));
  sound = &mixer;
  constexpr int kTicks = 90;
  for (bool keep : {false, true}) {
    Start(kTwoScreenGame);
    mixer.ClearCaptured();
    EventScript none({});
    LoopSettings settings;
    settings.max_ticks = kTicks;
    settings.sound = &mixer;
    settings.keep_sound = keep;
    EXPECT_EQ(RunHeadless(*form, none, settings), 0);
    const size_t expected = keep ? size_t{kTicks} * kAudioFramesPerTick * kAudioChannels : 0;
    EXPECT_EQ(mixer.CapturedSamples().size(), expected) << keep;
    form.reset();
  }
  mixer.Shutdown();
}

}  // namespace
}  // namespace oxa::testing
