#pragma once

#include <string>

namespace gfx::display {

// The name the player's keyboard prints on the key of this code (a key code
// of gfxrt.h, which names the key by its place): "Z" for RT_KEY_W on a
// French keyboard, "Shift", "Page Up"; the names of a US keyboard on a
// module without one. Empty for a code no key has.
std::string keyLabel(int code);

}  // namespace gfx::display
