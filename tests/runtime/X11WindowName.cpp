/*
 * Opens its own connection to the display on each call, reads the window's _NET_WM_NAME as
 * UTF8_STRING and closes the connection again, so each result is what the server holds at that
 * moment.
 */
#include "X11WindowName.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vyn::testing {

std::optional<std::string> utf8WindowName(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) return std::nullopt;
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    std::optional<std::string> found;
    // The length 1 << 16 counts 32-bit units; anything but an 8-bit UTF8_STRING, such as a missing
    // property, leaves found empty.
    if (XGetWindowProperty(d, window, name, 0, 1 << 16, False, utf8, &type, &format, &count, &left, &value) ==
            Success &&
        type == utf8 && format == 8) {
        found = std::string(reinterpret_cast<const char*>(value), count);
    }
    if (value != nullptr) XFree(value);
    XCloseDisplay(d);
    return found;
}

}  // namespace vyn::testing
