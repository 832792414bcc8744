/*
 * Holds the editor's view point and a zoom step, and turns screen moves into world moves and world
 * points into screen points.
 */
#include "editor/EditCamera.h"

namespace editor {

// Step 3 gives 1/(1<<3) = 0.125.
double EditCamera::zoom() const { return 1.0 / static_cast<double>(1U << step_); }

bool EditCamera::zoomOut() {
    if (step_ + 1 >= zoomSteps) return false;
    ++step_;
    return true;
}

bool EditCamera::zoomIn() {
    if (step_ == 0) return false;
    --step_;
    return true;
}

void EditCamera::fit(double left, double top, double right, double bottom, double width, double height) {
    position = gfx::geom::Point((left + right) / 2, (top + bottom) / 2);
    step_ = 0;
    while (step_ + 1 < zoomSteps && ((right - left) * zoom() > width || (bottom - top) * zoom() > height)) ++step_;
}

void EditCamera::panByScreen(double dx, double dy) {
    position.x += dx / zoom();
    position.y += dy / zoom();
}

gfx::geom::Point EditCamera::toScreen(const gfx::geom::Point& world, const gfx::geom::Point& center) const {
    return gfx::geom::Point(center.x + (world.x - position.x) * zoom(), center.y + (world.y - position.y) * zoom());
}

}  // namespace editor
