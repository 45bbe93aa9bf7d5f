// Short game sounds and the logo jingle.
#include <filesystem>

#include "sounds.h"
#include "synth.h"

namespace assetgen {
namespace {

// Creates the directory first, keeping any error in ec without checking it, then joins the file
// name onto it.
std::string PathIn(const std::string& dir, const char* name) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (std::filesystem::path(dir) / name).string();
}

Track Click() {
  Track t = MakeTrack(0.08f, false);
  AddNote(t, Voice::kClick, 0, 0.01f, 2400, 0.6f);
  AddNoise(t, 0, 0.012f, 0.4f, 0.6f);
  return t;
}

Track Pickup() {
  Track t = MakeTrack(1.2f, false);
  const int notes[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
  // Notes start 0.06 s apart; the last argument steps −0.3, −0.1, 0.1, 0.3 across the four.
  for (int i = 0; i < 4; ++i)
    AddNote(t, Voice::kBell, i * 0.06f, 0.3f, Midi(notes[i]), 0.5f, -0.3f + i * 0.2f);
  AddEcho(t, 0.11f, 0.3f, 0.3f);
  return t;
}

Track Wrong() {
  Track t = MakeTrack(0.45f, false);
  AddSweep(t, 0, 0.4f, 150, 55, 1);
  AddNoise(t, 0, 0.08f, 0.35f, 0.08f);
  AddNote(t, Voice::kBass, 0.0f, 0.2f, Midi(38), 0.4f);
  return t;
}

Track TileTurn() {
  Track t = MakeTrack(0.25f, false);
  AddNoise(t, 0, 0.03f, 0.5f, 0.35f);
  AddNoise(t, 0.09f, 0.03f, 0.4f, 0.35f);
  AddNote(t, Voice::kClick, 0.0f, 0.01f, 900, 0.5f);
  AddNote(t, Voice::kClick, 0.09f, 0.01f, 1200, 0.4f);
  AddSweep(t, 0, 0.18f, 300, 420, 0.25f);
  return t;
}

Track Fanfare() {
  Track t = MakeTrack(3.0f, false);
  // Triplet pick-up, then a held major chord with bells on top.
  const int pickup[] = {67, 67, 67};
  // The pick-up notes start at 0, 0.13 and 0.26 s; the last ends at 0.36, just before the chord at
  // 0.42.
  for (int i = 0; i < 3; ++i) AddNote(t, Voice::kBrass, i * 0.13f, 0.1f, Midi(pickup[i]), 0.35f);
  for (int note : {60, 64, 67, 72}) AddNote(t, Voice::kBrass, 0.42f, 1.5f, Midi(note), 0.3f);
  AddNote(t, Voice::kBass, 0.42f, 1.5f, Midi(48), 0.5f);
  const int sparkle[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i)
    AddNote(t, Voice::kBell, 0.5f + i * 0.09f, 0.3f, Midi(sparkle[i]), 0.18f, i % 2 ? 0.5f : -0.5f);
  AddEcho(t, 0.16f, 0.25f, 0.25f);
  return t;
}

Track LogoJingle() {
  Track t = MakeTrack(3.2f, false);
  for (int note : {55, 62, 67, 71}) AddNote(t, Voice::kPad, 0, 1.8f, Midi(note), 0.12f);
  const int rise[] = {67, 71, 74, 79, 83};  // G major, rising
  // The rising bells start every 0.12 s from 0.15 to 0.63, and the held top bell follows at 0.9.
  for (int i = 0; i < 5; ++i)
    AddNote(t, Voice::kBell, 0.15f + i * 0.12f, 0.5f, Midi(rise[i]), 0.35f, -0.4f + i * 0.2f);
  AddNote(t, Voice::kBell, 0.9f, 1.2f, Midi(86), 0.3f);
  AddEcho(t, 0.2f, 0.35f, 0.3f);
  return t;
}

}  // namespace

// Each result is AND-ed in, so every file is still attempted after a failure, but any failure
// makes the result false.
bool MakeSoundEffects(const std::string& dir) {
  bool ok = true;
  ok &= WriteTrack(PathIn(dir, "click.wav"), Click(), 0.7f);
  ok &= WriteTrack(PathIn(dir, "pickup.wav"), Pickup(), 0.8f);
  ok &= WriteTrack(PathIn(dir, "wrong.wav"), Wrong(), 0.8f);
  ok &= WriteTrack(PathIn(dir, "tile_turn.wav"), TileTurn(), 0.6f);
  ok &= WriteTrack(PathIn(dir, "fanfare.wav"), Fanfare(), 0.85f);
  ok &= WriteTrack(PathIn(dir, "logo10.wav"), LogoJingle(), 0.85f);
  return ok;
}

}  // namespace assetgen
