#pragma once

#include <string>

namespace gfx::display {

// The window's title from now on, in place of the one it opened with (the
// title given to Lib::create): UTF-8, shown whole; "" for an empty title.
// Only a window that is open has a title to change: before Lib::create has
// opened it, and after it has closed, nothing changes.
void setWindowTitle(const std::string& title);

}  // namespace gfx::display
