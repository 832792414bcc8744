/*
 * Turns a drawing list into Cairo fills and strokes. paint walks the commands, and moveTo, lineTo
 * and addShape each feed both the open fill's path (while filling_) and the current stroke run
 * (while the line style draws lines), sharing one pen position. Strokes are kept as runs, each
 * holding the style that was current when its lines were drawn. They are only stroked by
 * flushStrokes, which endFill calls after filling, so lines land on top of the fill they belong
 * to.
 */
#include "runtime/cairo/GraphicsPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace gfxrt {

void setSourceColor(cairo_t* cr, int rgb, double alpha) {
    // A non-finite alpha paints nothing and others are clamped, so 1.5 becomes 1; each channel is
    // a byte over 255, so 0x336699 gives 0.2, 0.4 and 0.6.
    const double a = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

GraphicsPainter::GraphicsPainter(cairo_t* cr, double alpha) : cr_(cr), alpha_(alpha) {}

void GraphicsPainter::paint(const DrawList& list) {
    for (const DrawCommand& command : list.commands()) {
        std::visit(
            [this](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, BeginFill>) {
                    beginFill(c);
                } else if constexpr (std::is_same_v<T, EndFill>) {
                    endFill();
                } else if constexpr (std::is_same_v<T, SetLineStyle>) {
                    setLineStyle(c.style);
                } else if constexpr (std::is_same_v<T, MoveTo>) {
                    moveTo(c.x, c.y);
                } else if constexpr (std::is_same_v<T, LineTo>) {
                    lineTo(c.x, c.y);
                } else if constexpr (std::is_same_v<T, DrawRect>) {
                    addShape({PathOp::Rect, c.x, c.y, c.width, c.height});
                } else if constexpr (std::is_same_v<T, DrawEllipse>) {
                    addShape({PathOp::Ellipse, c.x, c.y, c.width, c.height});
                }
            },
            command);
    }
    // A fill left open or lines still pending at the end of the list are painted here rather than
    // lost.
    endFill();
    flushStrokes();
}

void GraphicsPainter::beginFill(const BeginFill& fill) {
    // A new fill first paints the previous one and its lines, so two fills never merge into one
    // even-odd path.
    endFill();
    filling_ = true;
    fillColor_ = fill.color;
    fillAlpha_ = fill.alpha;
}

void GraphicsPainter::endFill() {
    if (filling_) {
        // An open outline is closed, with a line when lines are being drawn.
        if (fillOutlineOpen_ && line_.drawsLines() && (penX_ != outlineStartX_ || penY_ != outlineStartY_)) {
            // With filling_ cleared, lineTo adds only the stroke segment, not a fill segment that
            // even-odd filling would close anyway.
            filling_ = false;  // the fill outline already closes by itself
            lineTo(outlineStartX_, outlineStartY_);
            filling_ = true;
        }
        if (!fillPath_.empty()) {
            cairo_new_path(cr_);
            replay(fillPath_);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            // The fill's own alpha is combined with the object's, so 0.5 and 0.5 paint at 0.25.
            setSourceColor(cr_, fillColor_, fillAlpha_ * alpha_);
            cairo_fill(cr_);
        }
    }
    filling_ = false;
    fillPath_.clear();
    fillOutlineOpen_ = false;
    // Runs as the last step so the fill's lines are stroked over it even when no fill was open.
    flushStrokes();
}

void GraphicsPainter::setLineStyle(const LineStyle& style) {
    line_ = style;
    // Lines drawn before this call stay in their run with the old style; only later lines use the
    // new one.
    newStrokeRun_ = true;
}

void GraphicsPainter::moveTo(double x, double y) {
    penX_ = x;
    penY_ = y;
    if (filling_) {
        fillPath_.push_back({PathOp::Move, x, y, 0, 0});
        fillOutlineOpen_ = true;
        outlineStartX_ = x;
        outlineStartY_ = y;
    }
    if (line_.drawsLines()) {
        strokePath().push_back({PathOp::Move, x, y, 0, 0});
        // Tells lineTo that the run already has a start point, so it does not insert its own move.
        strokeHasPoint_ = true;
    }
}

void GraphicsPainter::lineTo(double x, double y) {
    if (filling_) {
        // A lineTo with no outline open starts one at the pen, which may have been left at a
        // shape's corner.
        if (!fillOutlineOpen_) {
            fillPath_.push_back({PathOp::Move, penX_, penY_, 0, 0});
            fillOutlineOpen_ = true;
            outlineStartX_ = penX_;
            outlineStartY_ = penY_;
        }
        fillPath_.push_back({PathOp::Line, x, y, 0, 0});
    }
    if (line_.drawsLines()) {
        std::vector<PathOp>& path = strokePath();
        if (!strokeHasPoint_) {
            path.push_back({PathOp::Move, penX_, penY_, 0, 0});
            strokeHasPoint_ = true;
        }
        path.push_back({PathOp::Line, x, y, 0, 0});
    }
    penX_ = x;
    penY_ = y;
}

void GraphicsPainter::addShape(PathOp shape) {
    if (filling_) {
        fillPath_.push_back(shape);
        // Rectangles and ellipses close themselves, so the next lineTo opens a new outline from
        // the pen.
        fillOutlineOpen_ = false;
    }
    if (line_.drawsLines()) {
        strokePath().push_back(shape);
        strokeHasPoint_ = false;
    }
    // The pen is left at the shape's x and y, its top-left corner.
    penX_ = shape.x;
    penY_ = shape.y;
}

std::vector<GraphicsPainter::PathOp>& GraphicsPainter::strokePath() {
    // After flushStrokes both conditions hold, so the first line after a flush always opens a
    // fresh run.
    if (newStrokeRun_ || strokes_.empty()) {
        strokes_.push_back({line_, {}});
        newStrokeRun_ = false;
        strokeHasPoint_ = false;
    }
    return strokes_.back().path;
}

void GraphicsPainter::flushStrokes() {
    for (const Stroke& stroke : strokes_) {
        const LineStyle& s = stroke.style;
        // A run with a non-finite width is skipped whole; other values are checked in replay.
        if (stroke.path.empty() || !std::isfinite(s.thickness)) {
            continue;
        }
        cairo_new_path(cr_);
        replay(stroke.path);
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
        // A miter limit below 1 is raised to 1, and a non-finite one becomes 3.
        cairo_set_miter_limit(cr_, std::isfinite(s.miterLimit) ? std::max(s.miterLimit, 1.0) : 3.0);
        // As with fills, the line's alpha is multiplied by the object's alpha.
        setSourceColor(cr_, s.color, s.alpha * alpha_);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }
    strokes_.clear();
    // Any line drawn after a flush starts a new run and needs a new start point.
    newStrokeRun_ = true;
    strokeHasPoint_ = false;
}

void GraphicsPainter::replay(const std::vector<PathOp>& path) {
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
                    // The unit circle is stretched to the box's half-width and half-height; the
                    // restore undoes only the transform, not the path.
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
