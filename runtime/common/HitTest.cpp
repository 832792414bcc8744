/*
 * Finds the id of the object that takes input at a stage point. A depth-first search from the top
 * of the stacking order finds the topmost painted node under the point. That node, or its nearest
 * ancestor that is interactive and mouse-enabled, takes the hit; when none is, the stage does.
 */
#include "runtime/common/HitTest.h"

#include "runtime/common/Stage.h"

namespace gfxrt {

namespace {

// The topmost node at the point (x, y), given in the node's parent coordinates.
const Node* topmostAt(const Node& node, double x, double y) {
    if (!node.visible || !node.hasDrawableTransform()) {
        return nullptr;
    }
    Matrix toLocal = node.localMatrix();
    if (!toLocal.invert()) {
        return nullptr;
    }
    double lx = x;
    double ly = y;
    toLocal.transformPoint(lx, ly);
    const auto& children = node.children();
    // Later children are drawn over earlier ones, so they are tried first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (const Node* hit = topmostAt(**it, lx, ly)) {
            return hit;
        }
    }
    return node.contentBounds().contains(lx, ly) ? &node : nullptr;
}

}  // namespace

int hitTest(const Stage& stage, double x, double y) {
    const Node* hit = nullptr;
    const auto& children = stage.children();
    for (auto it = children.rbegin(); it != children.rend() && !hit; ++it) {
        hit = topmostAt(**it, x, y);
    }
    for (const Node* n = hit; n; n = n->parent()) {
        if (n->isInteractive() && n->mouseEnabled) {
            return n->id();
        }
    }
    return stage.id();
}

}  // namespace gfxrt
