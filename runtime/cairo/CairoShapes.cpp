#include "runtime/cairo/CairoShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfxrt {

void setSourceColor(cairo_t* cr, int rgb, double alpha) {
    const double a = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

void CairoShapes::paint(cairo_t* cr, const DrawList& list, double alpha) {
    CairoShapes output(cr);
    Shapes(output, alpha).paint(list);
}

void CairoShapes::fill(const std::vector<PathOp>& path, int rgb, double alpha) {
    cairo_new_path(cr_);
    replay(path);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    setSourceColor(cr_, rgb, alpha);
    cairo_fill(cr_);
}

void CairoShapes::stroke(const std::vector<PathOp>& path, const LineStyle& s, double alpha) {
    cairo_new_path(cr_);
    replay(path);
    cairo_save(cr_);
    // Hairlines and lines that do not scale are measured in pixels: stroke
    // the path (already in device space) under the identity transform.
    if (s.thickness == 0 || s.scaleMode != RT_SCALE_NORMAL) {
        cairo_identity_matrix(cr_);
        cairo_set_line_width(cr_, s.thickness == 0 ? 1.0 : s.thickness);
    } else {
        cairo_set_line_width(cr_, s.thickness);
    }
    // Unknown values are drawn as the round ones, the default.
    switch (s.caps) {
        case RT_CAPS_NONE:
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
            break;
        case RT_CAPS_SQUARE:
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
            break;
        default:
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            break;
    }
    switch (s.joints) {
        case RT_JOINTS_MITER:
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
            break;
        case RT_JOINTS_BEVEL:
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_BEVEL);
            break;
        default:
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            break;
    }
    cairo_set_miter_limit(cr_, std::isfinite(s.miterLimit) ? std::max(s.miterLimit, 1.0) : 3.0);
    setSourceColor(cr_, s.color, alpha);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void CairoShapes::replay(const std::vector<PathOp>& path) {
    for (const PathOp& op : path) {
        // A value that is not finite would put the Cairo context in an error
        // state and spoil the rest of the frame; the command is dropped instead.
        if (!std::isfinite(op.x) || !std::isfinite(op.y) || !std::isfinite(op.width) || !std::isfinite(op.height)) {
            continue;
        }
        switch (op.kind) {
            case PathOp::Move:
                cairo_move_to(cr_, op.x, op.y);
                break;
            case PathOp::Line:
                cairo_line_to(cr_, op.x, op.y);
                break;
            case PathOp::Rect:
                cairo_rectangle(cr_, op.x, op.y, op.width, op.height);
                break;
            case PathOp::Ellipse:
                // A flat ellipse covers nothing, and scaling by zero would break the context.
                if (op.width != 0 && op.height != 0) {
                    cairo_save(cr_);
                    cairo_translate(cr_, op.x + op.width / 2, op.y + op.height / 2);
                    cairo_scale(cr_, op.width / 2, op.height / 2);
                    cairo_new_sub_path(cr_);
                    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
                    cairo_close_path(cr_);
                    cairo_restore(cr_);
                }
                break;
        }
    }
}

}  // namespace gfxrt
