// An affine transform of the plane: x' = xx·x + xy·y + x0, y' = yx·x + yy·y + y0.
// The tree keeps its transforms in these; each painter hands them to its
// drawing library as they are. The arithmetic is written out in a fixed
// order so that every module finds the same box and the same hit for the
// same tree, bit for bit.
#ifndef VYN_RUNTIME_COMMON_MATRIX_H
#define VYN_RUNTIME_COMMON_MATRIX_H

#include <cmath>

namespace gfxrt {

struct Matrix {
    double xx = 1;
    double yx = 0;
    double xy = 0;
    double yy = 1;
    double x0 = 0;
    double y0 = 0;

    [[nodiscard]] static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    [[nodiscard]] static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    [[nodiscard]] static Matrix rotation(double radians) {
        const double s = std::sin(radians);
        const double c = std::cos(radians);
        return {c, s, -s, c, 0, 0};
    }

    // First `first`, then `then`.
    [[nodiscard]] static Matrix product(const Matrix& first, const Matrix& then) {
        return {first.xx * then.xx + first.yx * then.xy,           first.xx * then.yx + first.yx * then.yy,
                first.xy * then.xx + first.yy * then.xy,           first.xy * then.yx + first.yy * then.yy,
                first.x0 * then.xx + first.y0 * then.xy + then.x0, first.x0 * then.yx + first.y0 * then.yy + then.y0};
    }

    // Rotating or scaling the space this transform maps from.
    void rotate(double radians) { *this = product(rotation(radians), *this); }
    void scale(double sx, double sy) { *this = product(scaling(sx, sy), *this); }

    // Makes this its inverse: false (and this unchanged or partly changed)
    // when it has none.
    [[nodiscard]] bool invert() {
        // Scales and translations, the most common, exactly.
        if (xy == 0. && yx == 0.) {
            if (xx == 0. || yy == 0.) return false;
            x0 = -x0;
            y0 = -y0;
            if (xx != 1.) {
                xx = 1. / xx;
                x0 *= xx;
            }
            if (yy != 1.) {
                yy = 1. / yy;
                y0 *= yy;
            }
            return true;
        }
        const double det = xx * yy - yx * xy;
        if (!std::isfinite(det) || det == 0) return false;
        const double inverse = 1 / det;
        const Matrix adjugate{yy, -yx, -xy, xx, xy * y0 - yy * x0, yx * x0 - xx * y0};
        *this = {adjugate.xx * inverse, adjugate.yx * inverse, adjugate.xy * inverse,
                 adjugate.yy * inverse, adjugate.x0 * inverse, adjugate.y0 * inverse};
        return true;
    }

    void transformPoint(double& x, double& y) const {
        const double nx = xx * x + xy * y;
        const double ny = yx * x + yy * y;
        x = nx + x0;
        y = ny + y0;
    }
};

}  // namespace gfxrt

#endif
