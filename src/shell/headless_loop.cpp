#include "media/sound_system.h"
#include "shell/close_signals.h"
#include "shell/run_loops.h"

namespace oxa {

// Each iteration is one frame that processes one tick: deliver the tick's
// scripted events, draw, process, present. Iterations are counted as ticks
// even while the timer is stopped (window inactive), so that scripted
// events keep their meaning and --ticks always ends the run.
int RunHeadless(TFormMain& form, EventScript& script, const LoopSettings& settings) {
  std::int64_t tick = 0;
  int status = 0;
  Canvas& canvas = form.GetDisplay().GetCanvas();
  while (!form.Closed() && !form.CloseRequested()) {
    if (CloseSignals::Received()) break;
    if (settings.max_ticks >= 0 && tick >= settings.max_ticks) break;
    ++tick;
    std::vector<std::string> shots;
    script.Deliver(tick, [&](const ScriptedEvent& e) { ApplyScriptedEvent(form, e, shots); });
    if (form.CloseRequested()) break;
    canvas.Clear(0);
    form.Render();
    if (!WriteShots(canvas, shots)) status = 1;
    if (form.Timer().enabled) form.Tick();
    if (settings.sound) {
      settings.sound->MixTick();
      if (!settings.keep_sound) settings.sound->ClearCaptured();
    }
    form.GetDisplay().Present();
  }
  if (!settings.final_shot.empty() && !form.Closed()) {
    canvas.Clear(0);
    form.Render();
    if (!WriteShots(canvas, {settings.final_shot})) status = 1;
  }
  form.Close();
  return status;
}

}  // namespace oxa
