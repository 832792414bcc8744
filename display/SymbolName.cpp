/*
 * Builds symbol names: ("draw", 2) gives "draw__2", and counts below 0 or above 5 give
 * "draw__MULT".
 */
#include "display/Loader.h"

namespace gfx {

std::string Loader::symbolName(const std::string& name, int argCount) {
    if (argCount >= 0 && argCount <= 5) return name + "__" + std::to_string(argCount);
    return name + "__MULT";
}

}  // namespace gfx
