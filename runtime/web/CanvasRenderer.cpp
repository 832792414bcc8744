/*
 * Turns a stage into calls on the page's canvas. render starts the frame, clips to the view when
 * asked, and lets a TreeWalk call paint for each node in view. paint gathers consecutive solid
 * rectangles of one colour in run_ and flushes them through fillRun before anything else is drawn;
 * fill and stroke pass paths flattened by steps. render calls fillRun before vyn_canvas_end, or
 * the last run would never be drawn.
 */
#include "runtime/web/CanvasRenderer.h"

#include <cmath>
#include <string>
#include <string_view>

#include "runtime/common/SolidRect.h"
#include "runtime/common/TextField.h"
#include "runtime/common/TextLines.h"
#include "runtime/common/Utf8.h"
#include "runtime/web/WebFonts.h"
#include "runtime/web/WebPage.h"

namespace gfxrt {

void CanvasRenderer::render(const Stage& stage) {
    painted_ = 0;
    const int width = stage.stageWidth();
    const int height = stage.stageHeight();
    vyn_canvas_begin(width, height, stage.color);
    const rt_view& view = stage.view;
    const Matrix viewMatrix{view.scale_x, 0, 0, view.scale_y, view.x, view.y};
    Bounds inView;
    // With clipping on, the walk considers only the view's rectangle mapped to the window and cut
    // to the stage. A view of 800 by 600 at scale 0.5, offset (10, 20), covers (10, 20) to (410,
    // 320).
    if (view.clip != 0) {
        vyn_canvas_clip(viewMatrix.xx, viewMatrix.yx, viewMatrix.xy, viewMatrix.yy, viewMatrix.x0, viewMatrix.y0,
                        view.width, view.height);
        Bounds area;
        area.include(0, 0);
        area.include(view.width, view.height);
        area = area.transformed(viewMatrix);
        inView.include(std::max(area.minX, 0.0), std::max(area.minY, 0.0));
        inView.include(std::min(area.maxX, double(width)), std::min(area.maxY, double(height)));
    } else {
        inView.include(0, 0);
        inView.include(width, height);
    }
    inView.inflate(TreeWalk::reachPastBox);
    TreeWalk walk(*this, inView);
    // The stage's own transform is not applied: only its view.
    if (!stage.graphics().isEmpty() && walk.inView(viewMatrix, stage.graphics().bounds())) {
        vyn_canvas_transform(viewMatrix.xx, viewMatrix.yx, viewMatrix.xy, viewMatrix.yy, viewMatrix.x0, viewMatrix.y0);
        Shapes(*this, 1).paint(stage.graphics());
        ++painted_;
    }
    walk.paintChildren(stage, viewMatrix, 1);
    fillRun();
    vyn_canvas_end();
}

void CanvasRenderer::paint(const Node& node, const Matrix& toWindow, double alpha) {
    const bool isField = node.kind() == NodeKind::TextField;
    // A solid rectangle joins the run of those painted just before it (the
    // level's cells); anything else ends the run.
    if (const auto solid = isField ? std::nullopt : SolidRect::of(node.graphics(), alpha)) {
        // One call fills the whole run in runColor_, so a new colour flushes the rectangles
        // gathered so far first.
        if (!run_.empty() && solid->color != runColor_) fillRun();
        runColor_ = solid->color;
        const SolidRect turned = solid->turnedFor(toWindow);
        // Each rectangle adds ten numbers, its transform and then its turned box, which fillRun's
        // count of run_.size() / 10 relies on.
        run_.insert(run_.end(), {toWindow.xx, toWindow.yx, toWindow.xy, toWindow.yy, toWindow.x0, toWindow.y0, turned.x,
                                 turned.y, turned.width, turned.height});
        ++painted_;
        return;
    }
    // Flushing here keeps the stacking order: the rectangles gathered before this node lie beneath
    // it.
    fillRun();
    vyn_canvas_transform(toWindow.xx, toWindow.yx, toWindow.xy, toWindow.yy, toWindow.x0, toWindow.y0);
    if (!node.graphics().isEmpty()) Shapes(*this, alpha).paint(node.graphics());
    if (isField) paintText(static_cast<const TextField&>(node), alpha);
    ++painted_;
}

// Laid out from the font's own advances, character by character, as the
// desktop lays it out, so that a line sits where it sits there.
void CanvasRenderer::paintText(const TextField& field, double alpha) {
    const TextFormat& format = field.format();
    const WebFonts::Font* font = webFonts().font(format.font);
    // Empty text, a size that is not positive (NaN included) or no font at all draws nothing, and
    // no text block is opened.
    if (field.text().empty() || !(format.size > 0) || font == nullptr) return;
    vyn_canvas_text_begin(font->cssFamily.c_str(), format.size, format.color, alpha, field.fieldWidth(),
                          field.fieldHeight());
    const double ascent = font->metrics.ascent(format.size);
    double baseline = TextField::gutter + ascent;
    for (std::string_view line : splitLines(field.text())) {
        const std::u32string characters = codePoints(line);
        if (!characters.empty()) {
            xs_.clear();
            double x = 0;
            for (std::size_t i = 0; i < characters.size(); ++i) {
                // A character's x is the sum of the advances before it plus letterSpacing times
                // its index; the width adds the spacing once per character. With advances 10 and
                // 12 and spacing 2, the xs are 0 and 12 and the width is 26.
                xs_.push_back(x + format.letterSpacing * static_cast<double>(i));
                x += font->metrics.advance(characters[i], format.size);
            }
            const double width = x + format.letterSpacing * static_cast<double>(characters.size());
            const double left = lineLeft(format.align, field.fieldWidth(), width);
            for (double& at : xs_) at += left;
            vyn_canvas_text_line(wellFormedUtf8(std::string(line).c_str()).c_str(), xs_.data(),
                                 static_cast<int>(xs_.size()), baseline);
            if (format.underline) {
                const double thickness = underlineThickness(format.size);
                vyn_canvas_text_underline(left, baseline + thickness, width, thickness);
            }
        }
        // The baseline moves down a full line for every line, empty ones included, so blank lines
        // keep their height.
        baseline += ascent + font->metrics.descent(format.size) + format.leading;
    }
    vyn_canvas_text_end();
}

void CanvasRenderer::fillRun() {
    if (run_.empty()) return;
    vyn_canvas_fill_rects(run_.data(), static_cast<int>(run_.size() / 10), runColor_);
    run_.clear();
}

const std::vector<double>& CanvasRenderer::steps(const std::vector<PathOp>& path) {
    steps_.clear();
    for (const PathOp& op : path) {
        // A value that is not finite would spoil the whole path: the step is
        // dropped instead.
        if (!std::isfinite(op.x) || !std::isfinite(op.y) || !std::isfinite(op.width) || !std::isfinite(op.height)) {
            continue;
        }
        // Five numbers per step, matching the counts of size() / 5 in fill and stroke.
        steps_.insert(steps_.end(), {double(op.kind), op.x, op.y, op.width, op.height});
    }
    return steps_;
}

void CanvasRenderer::fill(const std::vector<PathOp>& path, int rgb, double alpha) {
    const auto& s = steps(path);
    vyn_canvas_fill(s.data(), static_cast<int>(s.size() / 5), rgb, alpha);
}

void CanvasRenderer::stroke(const std::vector<PathOp>& path, const LineStyle& style, double alpha) {
    const auto& s = steps(path);
    // Hairlines and lines that do not scale are measured in pixels.
    const bool inPixels = style.thickness == 0 || style.scaleMode != RT_SCALE_NORMAL;
    // A miter limit below 1 is raised to 1; one that is not finite becomes 3.
    const double miterLimit = std::isfinite(style.miterLimit) ? std::max(style.miterLimit, 1.0) : 3.0;
    vyn_canvas_stroke(s.data(), static_cast<int>(s.size() / 5), style.thickness == 0 ? 1.0 : style.thickness,
                      inPixels ? 1 : 0, style.caps, style.joints, miterLimit, style.color, alpha);
}

}  // namespace gfxrt
