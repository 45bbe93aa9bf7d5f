/*
 * Decides whether a window manager will honour full-screen requests for the player's window. Only
 * an X11 display is actually probed. A manager is assumed when SDL cannot describe the window or
 * when the window runs on any other platform.
 */
#include "shell/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(OXA_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace oxa {

namespace {

#if defined(OXA_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
// An EWMH manager names its check window on the root window.
bool X11ManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads one window-typed value from the root window's check property; a manager that has
  // announced itself leaves exactly one there.
  const int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data);
  if (data) XFree(data);
  return rc == Success && type == XA_WINDOW && count == 1;
}
#endif

}  // namespace

bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(OXA_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return X11ManagerRuns(info.info.x11.display);
#endif
  return true;
}

}  // namespace oxa
