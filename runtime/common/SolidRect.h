// A drawing that is one rectangle filled opaque in one colour: the level's
// cells. Painters fill consecutive ones of a colour as one path, so that two
// cells sharing an edge between pixels show no seam where they meet.
#ifndef VYN_RUNTIME_COMMON_SOLIDRECT_H
#define VYN_RUNTIME_COMMON_SOLIDRECT_H

#include <optional>

#include "runtime/common/DrawList.h"
#include "runtime/common/Matrix.h"

namespace gfxrt {

struct SolidRect {
    int color;
    double x, y, width, height;

    // The rectangle when the list draws nothing but one opaque filled
    // rectangle (finite, no lines) at the composed alpha; else none.
    [[nodiscard]] static std::optional<SolidRect> of(const DrawList& list, double alpha);

    // The same rectangle, drawn so that it turns the same way on the window
    // under `toWindow` as every other: a path of them filled by the non-zero
    // rule then makes their union, as they would drawn one over the other,
    // whatever the signs of the size and of the transform's determinant.
    [[nodiscard]] SolidRect turnedFor(const Matrix& toWindow) const;
};

}  // namespace gfxrt

#endif
