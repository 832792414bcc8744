// Where a text field's lines go, for every painter: the text split at line
// breaks ("\n", "\r\n" or "\r"), each line 2 pixels in from the box's edges
// as its alignment says (justified text as left), the first baseline one
// ascent below the top gutter and each next one a line further, an
// underline below the baseline as thick as a twentieth of the size (at
// least a pixel).
#ifndef VYN_RUNTIME_COMMON_TEXTLINES_H
#define VYN_RUNTIME_COMMON_TEXTLINES_H

#include <algorithm>
#include <string_view>
#include <vector>

#include "runtime/common/TextField.h"

namespace gfxrt {

[[nodiscard]] std::vector<std::string_view> splitLines(std::string_view text);

// The left edge of a line `width` wide in a field `fieldWidth` wide.
[[nodiscard]] inline double lineLeft(int align, double fieldWidth, double width) {
    if (align == RT_ALIGN_CENTER) return (fieldWidth - width) / 2;
    if (align == RT_ALIGN_RIGHT) return fieldWidth - TextField::gutter - width;
    return TextField::gutter;
}

[[nodiscard]] inline double underlineThickness(double size) { return std::max(1.0, size / 20); }

}  // namespace gfxrt

#endif
