#include "runtime/cairo/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/cairo/CairoShapes.h"
#include "runtime/cairo/TextPainter.h"
#include "runtime/common/TextField.h"

namespace gfxrt {

void Renderer::render(cairo_surface_t* target, const Stage& stage) {
    painted_ = 0;
    target_ = target;
    cr_ = cairo_create(target);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setSourceColor(cr_, stage.color, 1);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);

    // The stage's view is the root transform: Cairo scales every path and
    // glyph itself, so a scaled stage stays sharp at the window's resolution.
    const rt_view& view = stage.view;
    const Matrix viewMatrix{view.scale_x, 0, 0, view.scale_y, view.x, view.y};
    view_ = toCairo(viewMatrix);
    clip_ = view.clip != 0;
    clipWidth_ = view.width;
    clipHeight_ = view.height;
    clipToView();
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    Bounds inView;
    inView.include(x1, y1);
    inView.include(x2, y2);
    inView.inflate(TreeWalk::reachPastBox);
    TreeWalk walk(*this, inView);

    // The stage's own transform is not applied: only its view.
    if (!stage.graphics().isEmpty() && walk.inView(viewMatrix, stage.graphics().bounds())) {
        cairo_set_matrix(cr_, &view_);
        CairoShapes::paint(cr_, stage.graphics(), 1);
        ++painted_;
        recoverFromError();
    }
    walk.paintChildren(stage, viewMatrix, 1);
    run_.fill(cr_);
    recoverFromError();
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_flush(target);
    target_ = nullptr;
}

// Outside a clipped view's area the window keeps the background alone.
void Renderer::clipToView() {
    if (!clip_) {
        return;
    }
    cairo_set_matrix(cr_, &view_);
    cairo_rectangle(cr_, 0, 0, clipWidth_, clipHeight_);
    cairo_identity_matrix(cr_);
    cairo_clip(cr_);
}

void Renderer::paint(const Node& node, const Matrix& toWindow, double alpha) {
    const cairo_matrix_t matrix = toCairo(toWindow);
    const DrawList& graphics = node.graphics();
    const bool isField = node.kind() == NodeKind::TextField;
    // A solid rectangle joins the run of those painted just before it
    // (the level's cells, see FillRun); anything else ends the run.
    if (const auto solid = isField ? std::nullopt : SolidRect::of(graphics, alpha)) {
        run_.add(cr_, toWindow, *solid);
    } else {
        run_.fill(cr_);
        cairo_set_matrix(cr_, &matrix);
        if (!graphics.isEmpty()) {
            CairoShapes::paint(cr_, graphics, alpha);
        }
        if (isField) {
            if (TextPainter(fonts_).paint(cr_, static_cast<const TextField&>(node), alpha)) {
                ++textLayouts_;
            }
        }
    }
    ++painted_;
    recoverFromError();
}

// Cairo stops drawing altogether once a context meets a value it cannot
// use. Whatever the object was, the objects after it still get drawn on a
// fresh context.
void Renderer::recoverFromError() {
    if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS) {
        return;
    }
    run_.drop();
    cairo_destroy(cr_);
    cr_ = cairo_create(target_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    clipToView();
}

}  // namespace gfxrt
