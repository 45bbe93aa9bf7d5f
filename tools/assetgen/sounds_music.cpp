// Two looping music tracks: a wistful minor progression for the menu and a
// calm major-seventh one for play. Bars are whole seconds of the loop, so
// every note's tail wraps into the start and the loop joins seamlessly.
#include <filesystem>
#include <vector>

#include "sounds.h"
#include "synth.h"

namespace assetgen {
namespace {

struct Chord {
  int root;                // bass note
  std::vector<int> tones;  // arpeggio and pad notes
};

struct Song {
  float barSeconds;
  std::vector<Chord> chords;  // one per bar
  std::vector<int> melody;    // one note per half bar, 0 = rest
  Voice arpeggio;
  Voice lead;
};

Track Render(const Song& s) {
  Track t = MakeTrack(s.barSeconds * s.chords.size(), true);
  float eighth = s.barSeconds / 8;
  for (size_t bar = 0; bar < s.chords.size(); ++bar) {
    const Chord& c = s.chords[bar];
    float start = bar * s.barSeconds;
    for (int note : c.tones) AddNote(t, Voice::kPad, start, s.barSeconds * 0.9f, Midi(note), 0.05f);
    AddNote(t, Voice::kBass, start, s.barSeconds * 0.45f, Midi(c.root), 0.35f);
    AddNote(t, Voice::kBass, start + s.barSeconds / 2, s.barSeconds * 0.45f, Midi(c.root + 7),
            0.22f);
    // Up and down the chord, an octave above the pad.
    const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
      int note = c.tones[order[i] % c.tones.size()] + 12;
      AddNote(t, s.arpeggio, start + i * eighth, eighth * 0.9f, Midi(note), 0.12f,
              i % 2 ? 0.35f : -0.35f);
    }
  }
  float half = s.barSeconds / 2;
  for (size_t i = 0; i < s.melody.size(); ++i) {
    if (s.melody[i] == 0) continue;
    AddNote(t, s.lead, i * half, half * 0.8f, Midi(s.melody[i]), 0.16f, 0.1f);
  }
  AddEcho(t, s.barSeconds * 3 / 16, 0.35f, 0.3f);
  return t;
}

// 80 beats a minute, eight bars: Am F C G Am F G E.
Song MenuSong() {
  return {3.0f,
          {{45, {57, 60, 64, 69}},
           {41, {57, 60, 65, 69}},
           {48, {55, 60, 64, 67}},
           {43, {55, 59, 62, 67}},
           {45, {57, 60, 64, 69}},
           {41, {57, 60, 65, 69}},
           {43, {55, 59, 62, 67}},
           {40, {56, 59, 64, 68}}},
          {76, 0, 72, 74, 77, 76, 72, 0, 76, 74, 72, 71, 74, 0, 71, 0},
          Voice::kPluck,
          Voice::kBell};
}

// 72 beats a minute, eight bars: Dmaj7 Bm7 Gmaj7 A, twice, the second time
// with a different melody.
Song PlaySong() {
  return {10.0f / 3,
          {{50, {62, 66, 69, 73}},
           {47, {59, 62, 66, 69}},
           {43, {59, 62, 66, 67}},
           {45, {61, 64, 67, 69}},
           {50, {62, 66, 69, 73}},
           {47, {59, 62, 66, 69}},
           {43, {59, 62, 66, 67}},
           {45, {61, 64, 67, 69}}},
          {81, 78, 0, 81, 79, 0, 76, 73, 78, 0, 74, 76, 74, 0, 0, 0},
          Voice::kBell,
          Voice::kPluck};
}

std::string PathIn(const std::string& dir, const char* name) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

bool MakeMusic(const std::string& dir) {
  bool ok = WriteTrack(PathIn(dir, "music_menu.wav"), Render(MenuSong()), 0.8f);
  ok &= WriteTrack(PathIn(dir, "music_play.wav"), Render(PlaySong()), 0.8f);
  return ok;
}

}  // namespace assetgen
