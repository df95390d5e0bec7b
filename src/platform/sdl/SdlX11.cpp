// Asks the X server whether a window manager runs. Without one, a full-screen request is
// accepted on paper but the window keeps its size, so the picture would be drawn for the whole
// desktop and shown cropped. Kept apart from the SDL code: the X11 headers define macros
// (None, Bool, Status...) that would clash with everything else.
#include "platform/sdl/SdlX11.h"

#ifdef VESKAN_HAVE_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace veskan::platform {

bool DesktopCanShowFullscreen(SDL_Window* window) {
#ifdef VESKAN_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
  const bool managed = rc == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return managed;
#else
  (void)window;
  return true;
#endif
}

}  // namespace veskan::platform
