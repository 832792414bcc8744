// The walk every painter makes over a stage's tree: each visible object in
// stacking order, with its transform to the window composed down the tree
// and its alpha multiplied down it. Objects whose box lies wholly outside
// the area in view are left out, and so are the children of a container
// that keeps an index of where they lie (ChildIndex) and lie out of view.
#ifndef VYN_RUNTIME_COMMON_TREEWALK_H
#define VYN_RUNTIME_COMMON_TREEWALK_H

#include "runtime/common/Bounds.h"
#include "runtime/common/Matrix.h"
#include "runtime/common/Node.h"

namespace gfxrt {

class TreeWalk {
public:
    class Painter {
    public:
        virtual ~Painter() = default;
        // An object in view that draws something (or a text field), under
        // its transform to the window and its composed alpha.
        virtual void paint(const Node& node, const Matrix& toWindow, double alpha) = 0;
    };

    // How far anti-aliasing and hairlines may reach past an object's box.
    static constexpr double reachPastBox = 2;

    // `inView`: the window's area that shows, in window pixels, with a
    // margin for what anti-aliasing and hairlines reach past a box.
    TreeWalk(Painter& painter, const Bounds& inView) : painter_(painter), inView_(inView) {}

    // The children of `parent` under the transform `toWindow`.
    void paintChildren(const Node& parent, const Matrix& toWindow, double alpha);
    // Whether a box in coordinates that `toWindow` maps to the window meets
    // the area in view.
    [[nodiscard]] bool inView(const Matrix& toWindow, const Bounds& local) const {
        return local.transformed(toWindow).intersects(inView_);
    }

private:
    void paintNode(const Node& node, const Matrix& parentToWindow, double parentAlpha);

    Painter& painter_;
    Bounds inView_;
};

}  // namespace gfxrt

#endif
