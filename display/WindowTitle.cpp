/*
 * Passes a new window title, as a C string, to the native window primitives.
 */
#include "display/WindowTitle.h"

#include "display/NativePrimitives.h"

namespace gfx::display {

void setWindowTitle(const std::string& title) { native::WindowPrimitives::get().setTitle(title.c_str()); }

}  // namespace gfx::display
