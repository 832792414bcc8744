// Paints the shapes of a drawing list (Shapes) with Cairo, under the
// context's transform.
#ifndef VYN_RUNTIME_CAIRO_CAIROSHAPES_H
#define VYN_RUNTIME_CAIRO_CAIROSHAPES_H

#include <cairo.h>

#include <vector>

#include "runtime/common/DrawList.h"
#include "runtime/common/Matrix.h"
#include "runtime/common/Shapes.h"

namespace gfxrt {

class CairoShapes : public ShapeOutput {
public:
    explicit CairoShapes(cairo_t* cr) : cr_(cr) {}

    // Paints the list, every colour multiplied by alpha.
    static void paint(cairo_t* cr, const DrawList& list, double alpha);

    void fill(const std::vector<PathOp>& path, int rgb, double alpha) override;
    void stroke(const std::vector<PathOp>& path, const LineStyle& style, double alpha) override;

private:
    void replay(const std::vector<PathOp>& path);

    cairo_t* cr_;
};

// The tree's transform as Cairo's.
inline cairo_matrix_t toCairo(const Matrix& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

// Sets Cairo's source to a 24-bit RGB colour with an alpha in [0, 1].
void setSourceColor(cairo_t* cr, int rgb, double alpha);

}  // namespace gfxrt

#endif
