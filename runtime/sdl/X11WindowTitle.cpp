/*
 * Writes a window's title straight into its X11 properties. setX11WindowTitle asks SDL for the
 * window's X display and X window, stores the title twice through setProperty (once as UTF-8, once
 * converted by latin1), then flushes so the server gets both.
 */
#include "runtime/sdl/X11WindowTitle.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstddef>

namespace gfxrt {

namespace {

// Well-formed UTF-8 as Latin-1: each character below U+0100 as its byte,
// every other one as "?".
std::string latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length. For "é" (C3 A9), the lead 0xC3 gives 2, and
        // ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = 192 + 41 = 233 = U+00E9. A lead of 0xC4 or above
        // decodes beyond U+00FF, so it becomes "?".
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 1) {
            out += static_cast<char>(lead);
        } else if (length == 2 && lead <= 0xC3) {
            out += static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        } else {
            out += '?';
        }
        i += length;
    }
    return out;
}

void setProperty(Display* display, Window window, Atom property, Atom type, const std::string& value) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
}

}  // namespace

void setX11WindowTitle(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    setProperty(display, xwindow, XInternAtom(display, "_NET_WM_NAME", False),
                XInternAtom(display, "UTF8_STRING", False), title);
    setProperty(display, xwindow, XA_WM_NAME, XA_STRING, latin1(title));
    XFlush(display);
}

}  // namespace gfxrt
