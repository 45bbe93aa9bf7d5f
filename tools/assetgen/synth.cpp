/*
 * Renders sounds into stereo float buffers and writes them out as 16-bit WAV. Each Add function
 * makes samples one frame at a time and passes them to Put. Put mixes them into the Track,
 * wrapping positions on a looping track and dropping out-of-range ones otherwise. AddNote sums a
 * voice's partials, each a decaying sine at a multiple of the note frequency, under an attack and
 * release envelope. AddEcho works only on what has already been added, so it must come after the
 * sounds it echoes. WriteTrack normalises the finished mix last.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "media/sound_wav.h"

namespace assetgen {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

struct Partial {
  // A decay of 3 leaves about 5% of the amplitude after one second, since exp(-3) ≈ 0.05.
  float ratio, amplitude, decay;  // decay: per second, 0 = sustained
};

std::vector<Partial> PartialsOf(Voice v) {
  switch (v) {
    case Voice::kBell:
      return {{1, 1, 2.2f}, {2.0f, 0.45f, 3.5f}, {2.76f, 0.3f, 5}, {5.4f, 0.12f, 9}};
    case Voice::kPluck:
      return {{1, 1, 3}, {2, 0.35f, 5}, {3, 0.15f, 8}, {4, 0.06f, 11}};
    case Voice::kPad:
      // The 1.004 partial beats slowly against the fundamental: at 220 Hz the two differ by about
      // 0.9 Hz.
      return {{1, 1, 0}, {1.004f, 0.8f, 0}, {2, 0.35f, 0}, {3, 0.12f, 0}, {0.5f, 0.3f, 0}};
    case Voice::kBrass:
      return {{1, 1, 0}, {2, 0.6f, 0}, {3, 0.42f, 0}, {4, 0.28f, 0}, {5, 0.16f, 0}, {6, 0.08f, 0}};
    case Voice::kBass:
      return {{1, 1, 1.2f}, {2, 0.25f, 2.5f}};
    case Voice::kClick:
      return {{1, 1, 60}, {1.5f, 0.5f, 80}};
  }
  return {};
}

struct Envelope {
  float attack, release;
};

Envelope EnvelopeOf(Voice v) {
  switch (v) {
    case Voice::kPad:
      return {0.6f, 1.2f};
    case Voice::kBrass:
      return {0.04f, 0.25f};
    case Voice::kClick:
      return {0.001f, 0.01f};
    default:
      return {0.004f, 0.4f};
  }
}

void Put(Track& t, long frame, float value, float pan) {
  if (t.loop) {
    long n = static_cast<long>(t.Frames());
    // The double modulo wraps negative frames too: with n = 100, frame -3 becomes 97.
    frame = ((frame % n) + n) % n;
  } else if (frame < 0 || frame >= static_cast<long>(t.Frames())) {
    return;
  }
  // Linear balance: at pan 0 both sides get the full value; at pan 0.5 the left gets half and the
  // right keeps all of it.
  t.left[frame] += value * std::min(1.0f, 1 - pan);
  t.right[frame] += value * std::min(1.0f, 1 + pan);
}

unsigned NextRandom(unsigned& state) {
  // A linear congruential step; unsigned overflow wraps modulo 2^32.
  state = state * 1664525u + 1013904223u;
  return state;
}

}  // namespace

Track MakeTrack(float seconds, bool loop) {
  Track t;
  // The frame count is truncated: 0.5 s gives 22050 frames.
  size_t frames = static_cast<size_t>(seconds * kSampleRate);
  t.left.assign(frames, 0);
  t.right.assign(frames, 0);
  t.loop = loop;
  return t;
}

float Midi(int note) {
  // Each semitone multiplies by 2^(1/12), so note 81 gives 880 Hz.
  return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

void AddNote(Track& t, Voice voice, float start, float length, float frequency, float gain,
             float pan) {
  std::vector<Partial> partials = PartialsOf(voice);
  Envelope env = EnvelopeOf(voice);
  long first = static_cast<long>(start * kSampleRate);
  // The note keeps sounding through its release, so a 1 s bell writes 1.4 s of frames.
  long count = static_cast<long>((length + env.release) * kSampleRate);
  for (long i = 0; i < count; ++i) {
    float time = static_cast<float>(i) / kSampleRate;
    // Linear attack: with 0.004 s the level is 0.5 at 2 ms and is capped at 1 after that.
    float level = std::min(1.0f, time / env.attack);
    if (time > length) level *= std::max(0.0f, 1 - (time - length) / env.release);
    float sample = 0;
    for (const Partial& p : partials) {
      float f = frequency * p.ratio;
      // Partials above 17640 Hz (44100 / 2.5) are skipped, which keeps every sine well below the
      // Nyquist limit.
      if (f > kSampleRate / 2.5f) continue;
      // Brass brightens as it swells: upper partials come in late.
      float swell = voice == Voice::kBrass ? std::min(1.0f, time * 12 / p.ratio) : 1;
      // swell reaches full strength after ratio/12 seconds, so the sixth brass partial is fully in
      // at 0.5 s.
      sample += p.amplitude * swell * std::exp(-p.decay * time) * std::sin(kTwoPi * f * time);
    }
    Put(t, first + i, sample * level * gain, pan);
  }
}

void AddSweep(Track& t, float start, float length, float from, float to, float gain) {
  long first = static_cast<long>(start * kSampleRate);
  long count = static_cast<long>(length * kSampleRate);
  float phase = 0;
  for (long i = 0; i < count; ++i) {
    float u = static_cast<float>(i) / count;
    // The phase is accumulated frame by frame, so the frequency glides from `from` to `to` without
    // jumps in the waveform.
    phase += kTwoPi * (from + (to - from) * u) / kSampleRate;
    // A 40-frame fade-in avoids a click, and exp(-4u) leaves about 2% at the end.
    float level = std::min(1.0f, i / 40.0f) * std::exp(-4 * u);
    Put(t, first + i, std::sin(phase) * level * gain, 0);
  }
}

void AddNoise(Track& t, float start, float length, float gain, float smoothing) {
  long first = static_cast<long>(start * kSampleRate);
  long count = static_cast<long>(length * kSampleRate);
  // The fixed seed makes every burst the same sequence.
  unsigned state = 12345;
  float filtered = 0;
  for (long i = 0; i < count; ++i) {
    // The top 24 bits of the state are scaled to 0..2, then shifted to -1..1.
    float white = (NextRandom(state) >> 8) / static_cast<float>(1u << 23) - 1;
    // Smoothing 1 copies the white noise; smaller values move only part of the way toward each new
    // sample.
    filtered += (white - filtered) * smoothing;
    float level = std::exp(-5.0f * i / count);
    Put(t, first + i, filtered * level * gain, 0);
  }
}

void AddEcho(Track& t, float delaySeconds, float feedback, float mix) {
  long delay = static_cast<long>(delaySeconds * kSampleRate);
  long n = static_cast<long>(t.Frames());
  // A delay of zero, or of at least the track length, adds nothing.
  if (delay <= 0 || delay >= n) return;
  std::vector<float> wetL(n, 0), wetR(n, 0);
  // A loop is echoed twice round so that the tail at its start is full.
  int passes = t.loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (long i = 0; i < n; ++i) {
      long from = i - delay;
      // On a non-looping track the first `delay` frames have no source and stay dry.
      if (from < 0 && !t.loop) continue;
      long j = (from + n) % n;
      // Ping-pong: each side feeds the other.
      wetL[i] = t.right[j] * mix + wetR[j] * feedback;
      wetR[i] = t.left[j] * mix + wetL[j] * feedback;
    }
  }
  for (long i = 0; i < n; ++i) {
    t.left[i] += wetL[i];
    t.right[i] += wetR[i];
  }
}

bool WriteTrack(const std::string& path, Track t, float peak) {
  // Starting above zero avoids dividing by zero on a silent track.
  float loudest = 1e-6f;
  for (size_t i = 0; i < t.Frames(); ++i)
    loudest = std::max({loudest, std::fabs(t.left[i]), std::fabs(t.right[i])});
  // The loudest sample maps to peak * 32767: with peak 0.9 it becomes 29490.
  float scale = peak / loudest * 32767;
  std::vector<std::int16_t> samples;
  // Samples are interleaved as left, right for each frame.
  samples.reserve(t.Frames() * 2);
  for (size_t i = 0; i < t.Frames(); ++i) {
    samples.push_back(static_cast<std::int16_t>(std::lround(t.left[i] * scale)));
    samples.push_back(static_cast<std::int16_t>(std::lround(t.right[i] * scale)));
  }
  return oxa::WriteWav16File(path, samples, kSampleRate, 2);
}

}  // namespace assetgen
