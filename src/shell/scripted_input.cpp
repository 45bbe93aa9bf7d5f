#include <cstdio>

#include "platform/png_write.h"
#include "shell/run_loops.h"

namespace oxa {

void ApplyScriptedEvent(TFormMain& form, const ScriptedEvent& e, std::string& pending_shot) {
  switch (e.verb) {
    case EventVerb::kMove:
      form.FormMouseMove(e.x, e.y);
      break;
    case EventVerb::kDown:
      form.FormMouseDown(e.x, e.y);
      break;
    case EventVerb::kUp:
      form.FormMouseUp(e.x, e.y);
      break;
    case EventVerb::kClick:
      form.FormMouseDown(e.x, e.y);
      form.FormMouseUp(e.x, e.y);
      break;
    case EventVerb::kKey:
      form.FormKeyDown(e.code, {e.alt, e.ctrl, e.shift});
      break;
    case EventVerb::kChar:
      form.FormKeyPress(e.code);
      break;
    case EventVerb::kActivate:
      form.WMActivate(e.code == 1, false);
      break;
    case EventVerb::kShot:
      pending_shot = e.file;
      break;
    case EventVerb::kQuit:
      form.RequestClose();
      break;
  }
}

bool WriteShot(Canvas& canvas, const std::string& file) {
  if (WritePng(file, canvas.ReadFrame())) return true;
  std::fprintf(stderr, "oxaplay: cannot write %s\n", file.c_str());
  return false;
}

}  // namespace oxa
