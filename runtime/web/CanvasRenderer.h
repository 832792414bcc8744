// Draws a stage's display tree on the page's canvas: the background colour
// first, then every visible object in view in stacking order under its
// composed transform and alpha, all through the stage's view (rt_view),
// consecutive solid rectangles of one colour filled together (SolidRect).
#ifndef VYN_RUNTIME_WEB_CANVASRENDERER_H
#define VYN_RUNTIME_WEB_CANVASRENDERER_H

#include <vector>

#include "runtime/common/Shapes.h"
#include "runtime/common/Stage.h"
#include "runtime/common/TextField.h"
#include "runtime/common/TreeWalk.h"

namespace gfxrt {

class CanvasRenderer : private TreeWalk::Painter, private ShapeOutput {
public:
    void render(const Stage& stage);
    // How many objects painted something in the last render.
    [[nodiscard]] int paintedCount() const { return painted_; }

private:
    void paint(const Node& node, const Matrix& toWindow, double alpha) override;
    void fill(const std::vector<PathOp>& path, int rgb, double alpha) override;
    void stroke(const std::vector<PathOp>& path, const LineStyle& style, double alpha) override;
    void paintText(const TextField& field, double alpha);
    // Fills the solid rectangles gathered so far, if any.
    void fillRun();
    const std::vector<double>& steps(const std::vector<PathOp>& path);

    std::vector<double> run_;
    int runColor_ = 0;
    std::vector<double> steps_;
    std::vector<double> xs_;
    int painted_ = 0;
};

}  // namespace gfxrt

#endif
