#include <cstdio>

#include "platform/png_write.h"
#include "shell/run_loops.h"

namespace oxa {

void ApplyScriptedEvent(TFormMain& form, const ScriptedEvent& e, std::string& pending_shot) {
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
      form.SetWindowActivity(e.code == 1, false);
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
