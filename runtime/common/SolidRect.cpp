/*
 * Recognises a drawing that is nothing but one opaque filled rectangle. It also orients such
 * rectangles so that a path of many of them, filled non-zero, covers their union.
 */
#include "runtime/common/SolidRect.h"

#include <cmath>
#include <variant>

namespace gfxrt {

std::optional<SolidRect> SolidRect::of(const DrawList& list, double alpha) {
    const auto& commands = list.commands();
    // Only BeginFill then DrawRect, optionally followed by EndFill, can match.
    if (commands.size() != 2 && commands.size() != 3) {
        return std::nullopt;
    }
    const auto* fill = std::get_if<BeginFill>(&commands[0]);
    const auto* rect = std::get_if<DrawRect>(&commands[1]);
    if (!fill || !rect || (commands.size() == 3 && !std::holds_alternative<EndFill>(commands[2]))) {
        return std::nullopt;
    }
    // Opaque as the painter would fill it: its alpha is clamped to 1.
    if (!(fill->alpha * alpha >= 1)) {
        // A NaN product also lands here. A fill alpha of 2 under a composed alpha of 0.5 gives 1
        // and passes.
        return std::nullopt;
    }
    if (!std::isfinite(rect->x) || !std::isfinite(rect->y) || !std::isfinite(rect->width) ||
        !std::isfinite(rect->height)) {
        return std::nullopt;
    }
    return SolidRect{fill->color, rect->x, rect->y, rect->width, rect->height};
}

SolidRect SolidRect::turnedFor(const Matrix& toWindow) const {
    SolidRect out = *this;
    // Negative sizes are flipped: x 10 with width -4 becomes x 6 with width 4.
    if (out.width < 0) {
        out.x += out.width;
        out.width = -out.width;
    }
    if (out.height < 0) {
        out.y += out.height;
        out.height = -out.height;
    }
    // A mirroring transform has a negative determinant; the width is flipped back (x 6, width 4
    // becomes x 10, width -4) so the rectangle winds the same way in the window as unmirrored
    // ones.
    if (toWindow.xx * toWindow.yy - toWindow.yx * toWindow.xy < 0) {
        out.x += out.width;
        out.width = -out.width;
    }
    return out;
}

}  // namespace gfxrt
