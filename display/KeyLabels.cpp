#include "display/KeyLabels.h"

#include <cstring>

#include "display/NativePrimitives.h"

namespace gfx::display {

std::string keyLabel(int code) {
    const auto& label = native::KeyPrimitives::get().label;
    // The length first, then the name at that length.
    const int length = label(code, nullptr, 0);
    if (length <= 0) return {};
    std::string name(static_cast<std::size_t>(length) + 1, '\0');
    label(code, name.data(), length + 1);
    // What was written, should the name have changed in between.
    name.resize(std::strlen(name.c_str()));
    return name;
}

}  // namespace gfx::display
