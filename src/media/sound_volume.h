// Volume arithmetic shared by samples and music. Game volumes are percents
// (0..100); the mixer works on 0..MIX_MAX_VOLUME (128).
#pragma once

namespace oxa {

inline constexpr int kMixerMaxVolume = 128;

// Maps a percent onto the mixer scale, rounding to nearest so that 0 stays
// silent, 100 is full scale and every audible percent stays audible (1 -> 1).
// Values outside 0..100 are clamped: the game's ini file may hold anything.
int ToMixerVolume(int percent);

// Volume of one sample playback: sound volume x percent div 100 (integer
// division, truncating toward zero).
int SamplePlaybackVolume(int soundVolume, int percent);

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4). Saturates at the int
// range; NaN gives 0.
int RoundHalfEven(double value);

}  // namespace oxa
