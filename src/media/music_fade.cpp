#include "media/music_fade.h"

#include "media/sound_volume.h"

namespace oxa {

void AimMusicFade(MusicFade& fade, int volumePercent, bool playing) {
  fade.target = volumePercent / 100.0;
  if (!playing) fade.current = 0;
  fade.step = (fade.target - fade.current) / kMusicFadeInTicks;
}

bool FadeMusicOut(MusicFade& fade) {
  fade.target = 0;
  fade.step = -fade.current / kMusicFadeOutTicks;
  return fade.current == 0;
}

// Summing step 60 times usually lands a rounding error short of the target,
// which would stretch every fade by one tick; a fade counts as arrived within
// this distance so that fades take exactly their 60 and 30 ticks.
constexpr double kArrivalTolerance = 1e-9;

bool StepMusicFade(MusicFade& fade) {
  fade.current += fade.step;
  if (fade.step > 0 && fade.current >= fade.target - kArrivalTolerance) {
    fade.step = 0;
    fade.current = fade.target;
  } else if (fade.step < 0 && fade.current <= fade.target + kArrivalTolerance) {
    fade.step = 0;
    fade.current = fade.target;
    return fade.current == 0;
  }
  return false;
}

int MusicStreamVolume(int musicVolume, double current) {
  return RoundHalfEven(musicVolume * current);
}

}  // namespace oxa
