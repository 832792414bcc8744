/*
 * Replays a draw list's commands into fill outlines and stroke paths and hands them to a
 * ShapeOutput. A fill gathers outlines from beginFill to endFill. Strokes are grouped into runs,
 * and a new run starts after each line-style change. Pending runs are flushed whenever a fill
 * ends, so the lines drawn during a fill are painted over that fill and before the next one. paint
 * finishes with endFill and flushStrokes so that an unclosed fill and any trailing lines still
 * reach the output.
 */
#include "runtime/common/Shapes.h"

#include <cmath>
#include <type_traits>

namespace gfxrt {

Shapes::Shapes(ShapeOutput& output, double alpha) : output_(output), alpha_(alpha) {}

void Shapes::paint(const DrawList& list) {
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
    endFill();
    flushStrokes();
}

void Shapes::beginFill(const BeginFill& fill) {
    // Fills never nest: starting one first closes and outputs the previous one.
    endFill();
    filling_ = true;
    fillColor_ = fill.color;
    fillAlpha_ = fill.alpha;
}

void Shapes::endFill() {
    if (filling_) {
        // An open outline is closed, with a line when lines are being drawn.
        if (fillOutlineOpen_ && line_.drawsLines() && (penX_ != outlineStartX_ || penY_ != outlineStartY_)) {
            filling_ = false;  // the fill outline already closes by itself
            // For example, with the outline started at (0,0) and the pen at (10,5), a line from
            // (10,5) back to (0,0) is added to the stroke path only.
            lineTo(outlineStartX_, outlineStartY_);
            filling_ = true;
        }
        if (!fillPath_.empty()) {
            // The two alphas multiply: a fill alpha of 0.5 under an object alpha of 0.4 is filled
            // at 0.2.
            output_.fill(fillPath_, fillColor_, fillAlpha_ * alpha_);
        }
    }
    filling_ = false;
    fillPath_.clear();
    fillOutlineOpen_ = false;
    // Flushing here keeps the fill's lines above the fill and below anything drawn later.
    flushStrokes();
}

void Shapes::setLineStyle(const LineStyle& style) {
    line_ = style;
    // Only the next stroked segment opens the new run, so a style that is set but never used
    // produces no stroke.
    newStrokeRun_ = true;
}

void Shapes::moveTo(double x, double y) {
    penX_ = x;
    penY_ = y;
    if (filling_) {
        // Each moveTo inside a fill starts a new sub-path and records its start so that endFill
        // can close it.
        fillPath_.push_back({PathOp::Move, x, y, 0, 0});
        fillOutlineOpen_ = true;
        outlineStartX_ = x;
        outlineStartY_ = y;
    }
    if (line_.drawsLines()) {
        strokePath().push_back({PathOp::Move, x, y, 0, 0});
        strokeHasPoint_ = true;
    }
}

void Shapes::lineTo(double x, double y) {
    if (filling_) {
        if (!fillOutlineOpen_) {
            // A line with no open outline starts one at the pen, for example at a shape's corner
            // or where the pen stood before beginFill.
            fillPath_.push_back({PathOp::Move, penX_, penY_, 0, 0});
            fillOutlineOpen_ = true;
            outlineStartX_ = penX_;
            outlineStartY_ = penY_;
        }
        fillPath_.push_back({PathOp::Line, x, y, 0, 0});
    }
    if (line_.drawsLines()) {
        std::vector<PathOp>& path = strokePath();
        // The same applies to strokes: a run or a sub-path that has no point yet begins with a
        // Move to the pen.
        if (!strokeHasPoint_) {
            path.push_back({PathOp::Move, penX_, penY_, 0, 0});
            strokeHasPoint_ = true;
        }
        path.push_back({PathOp::Line, x, y, 0, 0});
    }
    penX_ = x;
    penY_ = y;
}

void Shapes::addShape(PathOp shape) {
    if (filling_) {
        fillPath_.push_back(shape);
        // Shapes are closed sub-paths of their own, so a following lineTo must start a fresh
        // outline.
        fillOutlineOpen_ = false;
    }
    if (line_.drawsLines()) {
        strokePath().push_back(shape);
        strokeHasPoint_ = false;
    }
    // The pen moves to the shape's x and y, which is where the next lineTo starts.
    penX_ = shape.x;
    penY_ = shape.y;
}

std::vector<PathOp>& Shapes::strokePath() {
    // strokeHasPoint_ is reset here so that the first line of a new run first moves to the pen.
    if (newStrokeRun_ || strokes_.empty()) {
        strokes_.push_back({line_, {}});
        newStrokeRun_ = false;
        strokeHasPoint_ = false;
    }
    return strokes_.back().path;
}

void Shapes::flushStrokes() {
    for (const Stroke& stroke : strokes_) {
        // Runs with no path, and runs whose thickness is not finite, are dropped without output.
        if (!stroke.path.empty() && std::isfinite(stroke.style.thickness)) {
            output_.stroke(stroke.path, stroke.style, stroke.style.alpha * alpha_);
        }
    }
    strokes_.clear();
    newStrokeRun_ = true;
    strokeHasPoint_ = false;
}

}  // namespace gfxrt
