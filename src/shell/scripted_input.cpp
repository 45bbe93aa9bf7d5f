/*
 * Turns each scripted input event into the same form calls the windowed loop makes, and writes any
 * screenshots those events asked for. A shot event only queues its file name; the loop calls
 * WriteShots after the frame has been drawn, so every queued file holds that finished frame.
 */
#include <cstdio>

#include "platform/png_write.h"
#include "shell/run_loops.h"

namespace oxa {

void ApplyScriptedEvent(TFormMain& form, const ScriptedEvent& e,
                        std::vector<std::string>& pending_shots) {
  switch (e.verb) {
    case EventVerb::kMove:
      form.MouseMove(e.x, e.y);
      break;
    case EventVerb::kDown:
      form.MouseDown(e.x, e.y);
      break;
    case EventVerb::kUp:
      form.MouseUp(e.x, e.y);
      break;
    // A click is a press and a release at the same spot within one tick.
    case EventVerb::kClick:
      form.MouseDown(e.x, e.y);
      form.MouseUp(e.x, e.y);
      break;
    case EventVerb::kKey:
      form.KeyDown(e.code, {e.alt, e.ctrl, e.shift});
      break;
    case EventVerb::kChar:
      form.TypeCharacter(e.code);
      break;
    case EventVerb::kActivate:
      // Code 1 activates, and any other code deactivates; the window is never reported as
      // minimised.
      form.SetWindowActivity(e.code == 1, false);
      break;
    case EventVerb::kShot:
      pending_shots.push_back(e.file);
      break;
    case EventVerb::kQuit:
      form.RequestClose();
      break;
  }
}

bool WriteShots(Canvas& canvas, const std::vector<std::string>& files) {
  if (files.empty()) return true;
  const Bitmap frame = canvas.ReadFrame();
  bool ok = true;
  for (const std::string& file : files) {
    if (WritePng(file, frame)) continue;
    std::fprintf(stderr, "oxaplay: cannot write %s\n", file.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace oxa
