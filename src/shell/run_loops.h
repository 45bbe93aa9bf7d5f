// The two ways the frame cycle runs: as fast as possible on a virtual clock
// (headless), or paced by the real clock in a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/event_script.h"
#include "shell/form_main.h"

namespace oxa {

class SoundSystem;

struct LoopSettings {
  std::int64_t max_ticks = -1;   // -1: run until closed
  std::string final_shot;        // written after the last tick when set
  SoundSystem* sound = nullptr;  // mixed tick by tick when capturing
  // Keep every mixed sample (for --wav); otherwise each tick's are dropped once mixed, so
  // that long runs do not grow.
  bool keep_sound = false;
};

// Applies one scripted event; a "shot" adds its file to pending_shots.
void ApplyScriptedEvent(TFormMain& form, const ScriptedEvent& e,
                        std::vector<std::string>& pending_shots);
// Writes the canvas's frame as PNG to every file; false (and a message on
// stderr for each) when one fails.
bool WriteShots(Canvas& canvas, const std::vector<std::string>& files);

// Returns the process exit status.
int RunHeadless(TFormMain& form, EventScript& script, const LoopSettings& settings);
int RunWindowed(TFormMain& form, EventScript& script, const LoopSettings& settings);

}  // namespace oxa
