#include "runtime/common/TreeWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/common/ChildIndex.h"

namespace gfxrt {

namespace {

// A transform whose determinant is zero or not finite (a scale so small it
// vanishes) shows nothing, and no drawing library could draw under it.
bool isInvertible(const Matrix& m) {
    const double det = m.xx * m.yy - m.yx * m.xy;
    return std::isfinite(det) && det != 0;
}

}  // namespace

void TreeWalk::paintNode(const Node& node, const Matrix& parentToWindow, double parentAlpha) {
    const double alpha = parentAlpha * node.alpha;
    if (!node.visible || !(alpha > 0) || !node.hasDrawableTransform()) {
        return;
    }
    const Matrix toWindow = Matrix::product(node.localMatrix(), parentToWindow);
    const bool isField = node.kind() == NodeKind::TextField;
    if ((!node.graphics().isEmpty() || isField) && isInvertible(toWindow) && inView(toWindow, node.contentBounds())) {
        painter_.paint(node, toWindow, alpha);
    }
    paintChildren(node, toWindow, alpha);
}

// Many children that stay where they are: only those whose box meets the
// area in view (in the container's coordinates) are visited, in stacking
// order.
void TreeWalk::paintChildren(const Node& parent, const Matrix& toWindow, double alpha) {
    const auto& children = parent.children();
    const ChildIndex* index = parent.childIndex();
    Matrix toLocal = toWindow;
    if (index && toLocal.invert()) {
        Bounds area = inView_.transformed(toLocal);
        // Rounding must never drop a child that touches the window's edge.
        area.inflate(1e-6 * std::max({1.0, std::fabs(area.minX), std::fabs(area.maxX), std::fabs(area.minY),
                                      std::fabs(area.maxY)}));
        std::vector<const Node*> found;
        if (index->find(area, found)) {
            for (const Node* child : found) {
                paintNode(*child, toWindow, alpha);
            }
            return;
        }
    }
    for (const auto& child : children) {
        paintNode(*child, toWindow, alpha);
    }
}

}  // namespace gfxrt
