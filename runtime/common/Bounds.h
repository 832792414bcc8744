// An axis-aligned box that may be empty; used for drawing bounds, culling and
// the width and height of display objects.
#ifndef VYN_RUNTIME_COMMON_BOUNDS_H
#define VYN_RUNTIME_COMMON_BOUNDS_H

#include <algorithm>

#include "runtime/common/Matrix.h"

namespace gfxrt {

// The min and max fields mean nothing while empty is true; the first included point sets all four,
// so an empty box never grows out of (0, 0).
struct Bounds {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    bool empty = true;

    void include(double x, double y) {
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }

    void include(const Bounds& other) {
        if (other.empty) {
            return;
        }
        include(other.minX, other.minY);
        include(other.maxX, other.maxY);
    }

    // An empty box stays empty, however large the margin.
    void inflate(double margin) {
        if (empty) {
            return;
        }
        minX -= margin;
        minY -= margin;
        maxX += margin;
        maxY += margin;
    }

    [[nodiscard]] double width() const { return empty ? 0.0 : maxX - minX; }
    [[nodiscard]] double height() const { return empty ? 0.0 : maxY - minY; }

    // The box around this one's four corners after the transform.
    [[nodiscard]] Bounds transformed(const Matrix& m) const {
        // All four corners are mapped because, under rotation or skew, any of them can become an
        // extreme; a 10 by 20 box turned 90 degrees comes out 20 by 10.
        Bounds out;
        if (empty) {
            return out;
        }
        const double xs[2] = {minX, maxX};
        const double ys[2] = {minY, maxY};
        for (double x : xs) {
            for (double y : ys) {
                double tx = x;
                double ty = y;
                m.transformPoint(tx, ty);
                out.include(tx, ty);
            }
        }
        return out;
    }

    // Edges are inclusive, so boxes that only touch count as meeting; an empty box meets nothing.
    [[nodiscard]] bool intersects(const Bounds& other) const {
        return !empty && !other.empty && minX <= other.maxX && other.minX <= maxX && minY <= other.maxY &&
               other.minY <= maxY;
    }

    // Points on the edge are inside; an empty box contains none.
    [[nodiscard]] bool contains(double x, double y) const {
        return !empty && x >= minX && x <= maxX && y >= minY && y <= maxY;
    }
};

}  // namespace gfxrt

#endif
