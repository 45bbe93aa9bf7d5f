// The volume fade of one music stream, advanced once per process tick.
#pragma once

namespace oxa {

inline constexpr int kMusicFadeInTicks = 60;   // 2 s at 30 ticks per second
inline constexpr int kMusicFadeOutTicks = 30;  // 1 s

// Volume factors 0.0 .. 1.0 of one stream; `step` is the change per tick and
// is 0 when no fade runs.
struct MusicFade {
  double current = 0;
  double step = 0;
  double target = 0;
};

// Aims the fade at `volumePercent` / 100 over the fade-in time. A stream
// that is not playing starts from silence (the caller restarts it).
void AimMusicFade(MusicFade& fade, int volumePercent, bool playing);

// Fades towards silence over the fade-out time. Answers true when the stream
// is silent already and must be stopped now: a zero step would never arrive
// anywhere, leaving it looping unheard and resuming mid-track when played again.
bool FadeMusicOut(MusicFade& fade);

// One tick of the fade. Answers true when the stream has faded out to 0 and
// must be stopped.
bool StepMusicFade(MusicFade& fade);

// The stream's volume in percent: music volume x current, halves to even.
int MusicStreamVolume(int musicVolume, double current);

}  // namespace oxa
