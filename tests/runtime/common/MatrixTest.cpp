// The tree's transforms give, bit for bit, what Cairo's own matrix functions
// give for the same steps: the desktop's boxes and hits stay as they were,
// and every module (one of them without Cairo) finds the same ones.
#include "runtime/common/Matrix.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

using gfxrt::Matrix;

void expectSame(const Matrix& ours, const cairo_matrix_t& theirs) {
    const double a[] = {ours.xx, ours.yx, ours.xy, ours.yy, ours.x0, ours.y0};
    const double b[] = {theirs.xx, theirs.yx, theirs.xy, theirs.yy, theirs.x0, theirs.y0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a[i]), std::bit_cast<std::uint64_t>(b[i])) << "field " << i;
    }
}

// A node's transform as the tree makes it: translate, rotate, scale.
struct Steps {
    double x, y, radians, sx, sy;
};

TEST(Matrix, NodeTransformsProductsInversesAndPointsMatchCairoBitForBit) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> place(-5000, 5000);
    std::uniform_real_distribution<double> turn(-6.3, 6.3);
    std::uniform_real_distribution<double> size(-3, 3);
    std::vector<Steps> cases{{0, 0, 0, 1, 1},
                             {10.5, -3.25, 0, 2, 0.5},
                             {1, 2, 1.5707963267948966, 1, 1},
                             {-7, 9, 0, 0, 1},
                             {3, 4, 0.3, 1e-300, 1e-300}};
    for (int i = 0; i < 400; ++i) {
        cases.push_back({place(random), place(random), i % 3 == 0 ? 0.0 : turn(random), size(random), size(random)});
    }
    Matrix outer = Matrix::translation(0, 0);
    cairo_matrix_t outerCairo;
    cairo_matrix_init_identity(&outerCairo);
    for (const Steps& s : cases) {
        Matrix ours = Matrix::translation(s.x, s.y);
        cairo_matrix_t theirs;
        cairo_matrix_init_translate(&theirs, s.x, s.y);
        if (s.radians != 0) {
            ours.rotate(s.radians);
            cairo_matrix_rotate(&theirs, s.radians);
        }
        ours.scale(s.sx, s.sy);
        cairo_matrix_scale(&theirs, s.sx, s.sy);
        expectSame(ours, theirs);

        // Composed under the previous case's transform, as a child under its parent.
        const Matrix composed = Matrix::product(ours, outer);
        cairo_matrix_t composedCairo;
        cairo_matrix_multiply(&composedCairo, &theirs, &outerCairo);
        expectSame(composed, composedCairo);
        outer = ours;
        outerCairo = theirs;

        Matrix inverse = composed;
        cairo_matrix_t inverseCairo = composedCairo;
        const bool invertible = inverse.invert();
        ASSERT_EQ(invertible, cairo_matrix_invert(&inverseCairo) == CAIRO_STATUS_SUCCESS);
        if (!invertible) continue;
        expectSame(inverse, inverseCairo);
        double x = s.y;
        double y = s.x;
        double cx = x;
        double cy = y;
        inverse.transformPoint(x, y);
        cairo_matrix_transform_point(&inverseCairo, &cx, &cy);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(cx));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(y), std::bit_cast<std::uint64_t>(cy));
    }
}

}  // namespace
