// A small additive synthesiser: enough voices (bell, pluck, pad, brass,
// bass) to make the game's jingles, effects and looping music.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

enum class Voice { kBell, kPluck, kPad, kBrass, kBass, kClick };

// A stereo buffer. A looping track wraps every sound that runs past its
// end around to its start, so the loop point is seamless.
struct Track {
  std::vector<float> left, right;
  bool loop = false;
  size_t Frames() const { return left.size(); }
};

Track MakeTrack(float seconds, bool loop);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(int note);
// Adds one note starting at `start` seconds, sounding for `length` seconds
// (its release is added after), at `gain` and `pan` (-1 left .. 1 right).
void AddNote(Track& t, Voice voice, float start, float length, float frequency, float gain,
             float pan = 0);
// A pitch sweep from `from` to `to` Hz with a fast decay (thuds, whooshes).
void AddSweep(Track& t, float start, float length, float from, float to, float gain);
// A burst of noise, smoothed by a one-pole low-pass (0..1, 1 = no filtering).
void AddNoise(Track& t, float start, float length, float gain, float smoothing);
// Feedback echo, spread across the stereo field.
void AddEcho(Track& t, float delaySeconds, float feedback, float mix);
// Scales to `peak`, then writes 16-bit stereo WAV.
bool WriteTrack(const std::string& path, Track t, float peak);

}  // namespace assetgen
