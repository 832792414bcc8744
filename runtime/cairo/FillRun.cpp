#include "runtime/cairo/FillRun.h"

#include <cmath>
#include <variant>

#include "runtime/cairo/CairoShapes.h"

namespace gfxrt {

void FillRun::add(cairo_t* cr, const Matrix& toWindow, const SolidRect& rect) {
    if (pending_ && rect.color != color_) {
        fill(cr);
    }
    if (!pending_) {
        cairo_new_path(cr);
        pending_ = true;
        color_ = rect.color;
    }
    // The path is filled by the non-zero rule (see SolidRect::turnedFor).
    const SolidRect turned = rect.turnedFor(toWindow);
    // Cairo keeps the path in target coordinates: each rectangle is
    // transformed as it is added.
    const cairo_matrix_t matrix = toCairo(toWindow);
    cairo_set_matrix(cr, &matrix);
    cairo_rectangle(cr, turned.x, turned.y, turned.width, turned.height);
}

void FillRun::fill(cairo_t* cr) {
    if (!pending_) {
        return;
    }
    pending_ = false;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setSourceColor(cr, color_, 1);
    cairo_fill(cr);
}

}  // namespace gfxrt
