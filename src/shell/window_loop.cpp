#include <SDL.h>

#include <string>

#include "shell/close_signals.h"
#include "shell/run_loops.h"
#include "shell/virtual_keys.h"

namespace oxa {

namespace {

double Now() {
  return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

KeyModifiers ModsOf(Uint16 mod) {
  return {(mod & KMOD_ALT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0};
}

// Typed text arrives as UTF-8; games hold 8-bit text, so characters up to
// 255 are passed as their byte and others are dropped.
void ForwardText(TFormMain& form, const char* utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    unsigned code = *s;
    int extra = code < 0x80 ? 0 : (code & 0xE0) == 0xC0 ? 1 : (code & 0xF0) == 0xE0 ? 2 : 3;
    if (extra) code &= (0x3F >> extra);
    ++s;
    for (int i = 0; i < extra && *s; ++i, ++s) code = (code << 6) | (*s & 0x3F);
    if (code >= 32 && code <= 255) form.TypeCharacter(static_cast<int>(code));
  }
}

// The window is active while it has the keyboard focus and is not
// minimised; the form hears of every change of that.
struct Activity {
  bool focused = true;
  bool minimised = false;
};

void HandleWindowEvent(TFormMain& form, const SDL_WindowEvent& w, Activity& activity) {
  const Activity before = activity;
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      activity.focused = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      activity.focused = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      activity.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      activity.minimised = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Repaint only acts while paused; a running timer presents the next
      // frame, which must then go out even if nothing in it changed.
      form.GetDisplay().ForgetShownFrame();
      form.Repaint();
      return;
    default:
      return;
  }
  if (activity.focused != before.focused || activity.minimised != before.minimised) {
    form.SetWindowActivity(activity.focused, activity.minimised);
  }
}

// Mouse positions arrive in window pixels; the game wants its own.
void ForwardMouse(TFormMain& form, const SDL_Event& ev) {
  const bool motion = ev.type == SDL_MOUSEMOTION;
  int x = motion ? ev.motion.x : ev.button.x;
  int y = motion ? ev.motion.y : ev.button.y;
  form.GetDisplay().MapPointer(x, y);
  if (motion) {
    form.MouseMove(x, y);
  } else if (ev.type == SDL_MOUSEBUTTONDOWN) {
    form.MouseDown(x, y);
  } else {
    form.MouseUp(x, y);
  }
}

void HandleEvent(TFormMain& form, const SDL_Event& ev, Activity& activity) {
  switch (ev.type) {
    case SDL_QUIT:
      form.RequestClose();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(form, ev.window, activity);
      break;
    case SDL_KEYDOWN:
      form.KeyDown(VirtualKeyOf(ev.key.keysym.sym), ModsOf(ev.key.keysym.mod));
      if (ev.key.keysym.sym == SDLK_BACKSPACE) form.TypeCharacter(8);
      break;
    case SDL_TEXTINPUT:
      ForwardText(form, ev.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      ForwardMouse(form, ev);
      break;
    case SDL_RENDER_DEVICE_RESET:
      // Textures are gone; the frame is drawn anew by the next tick (or,
      // paused, by the next paint).
      form.GetDisplay().RecoverLostDevice();
      form.Repaint();
      break;
    default:
      break;
  }
}

}  // namespace

int RunWindowed(TFormMain& form, EventScript& script, const LoopSettings& settings) {
  std::int64_t processed = 0;
  Activity activity;
  int status = 0;
  Canvas& canvas = form.GetDisplay().GetCanvas();
  double next_frame = Now();
  SDL_StartTextInput();
  while (!form.Closed() && !form.CloseRequested()) {
    if (CloseSignals::Received()) break;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) HandleEvent(form, ev, activity);
    if (!form.Timer().enabled) {
      SDL_Delay(5);
      continue;
    }
    const double now = Now();
    if (now < next_frame) SDL_Delay(static_cast<Uint32>((next_frame - now) * 1000));
    next_frame = std::max(next_frame + 1.0 / kMaxFramesPerSecond, Now());
    int ticks = form.Timer().Accrue(Now());
    if (settings.max_ticks >= 0) {
      ticks = static_cast<int>(std::min<std::int64_t>(ticks, settings.max_ticks - processed));
    }
    // Every shot asked for by the ticks of this frame shows the frame as drawn.
    std::vector<std::string> shots;
    form.RunFrame(ticks, [&] {
      ++processed;
      script.Deliver(processed,
                     [&](const ScriptedEvent& e) { ApplyScriptedEvent(form, e, shots); });
    });
    if (!WriteShots(canvas, shots)) status = 1;
    if (settings.max_ticks >= 0 && processed >= settings.max_ticks) break;
  }
  SDL_StopTextInput();
  if (!settings.final_shot.empty() && !form.Closed()) {
    canvas.Clear(0);
    form.Render();
    if (!WriteShots(canvas, {settings.final_shot})) status = 1;
  }
  form.Close();
  return status;
}

}  // namespace oxa
