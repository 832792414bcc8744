// A window's name as window managers show it: its _NET_WM_NAME, UTF-8.
// XClient::find goes by the older WM_NAME, which a program writes in the
// locale's encoding and so cannot carry every title. Xlib stays in the .cpp.
#ifndef VYN_TESTS_RUNTIME_X11WINDOWNAME_H
#define VYN_TESTS_RUNTIME_X11WINDOWNAME_H

#include <optional>
#include <string>

namespace vyn::testing {

// The _NET_WM_NAME of the window on the display, byte for byte; nothing when
// the window has none or cannot be asked.
std::optional<std::string> utf8WindowName(const std::string& display, unsigned long window);

}  // namespace vyn::testing

#endif
