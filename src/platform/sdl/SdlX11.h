#pragma once
struct SDL_Window;

namespace veskan::platform {
// False on an X desktop without a window manager, where full screen cannot be had.
bool DesktopCanShowFullscreen(SDL_Window* window);
}  // namespace veskan::platform
