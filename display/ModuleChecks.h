// What the program's loader checks of a module, however it finds it (loaded
// by name, or linked in): its interface version and its driver table; and
// the callbacks it hands an accepted module.
#pragma once

#include <string>

#include "runtime/contract/gfxrt_headless.h"

namespace gfx {

// Why the module described as `module` ("display module /usr/lib/...")
// cannot be used: empty when `version` (null when it has none) gives this
// program's interface version.
[[nodiscard]] std::string interfaceRefusal(const std::string& module, decltype(&rt_interface_version__0) version);

// The driver table `get` gives (null for none), when it is of this
// program's RTH_API_VERSION; else null.
[[nodiscard]] const rth_api* acceptedDriver(rth_get_api_fn get);

// What the program gives an accepted module (rt_set_loader__1): its lines
// go to standard error.
extern const rt_loader_callbacks loaderCallbacks;

// A primitive's address, with the line "Could not find primitive SYMBOL."
// on standard error when there is none.
void* reportedIfMissing(void* address, const std::string& symbol);

}  // namespace gfx
