// The window's title written on X11 whatever the process's locale. SDL
// converts a title to the locale's encoding first and, when a character does
// not convert (any beyond ASCII in the C locale, which a program is in
// unless it asks otherwise), leaves the window's old title in place.
#ifndef VYN_RUNTIME_SDL_X11WINDOWTITLE_H
#define VYN_RUNTIME_SDL_X11WINDOWTITLE_H

#include <SDL.h>

#include <string>

namespace gfxrt {

// On the X11 video driver, names the window `title` (well-formed UTF-8):
// _NET_WM_NAME as it is, the name window managers show, and WM_NAME in
// Latin-1 for those that read only that, a character beyond it as "?".
// Nothing on other drivers.
void setX11WindowTitle(SDL_Window* window, const std::string& title);

}  // namespace gfxrt

#endif
