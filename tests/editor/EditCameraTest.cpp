// The editor's view: zoom steps, panning at a zoom, and fitting a level.
#include <gtest/gtest.h>

#include "editor/EditCamera.h"

namespace {

using editor::EditCamera;

// The start counts as the first of zoomSteps levels, so only zoomSteps − 1 zoom-outs succeed; the
// halves end at 1/128, and the exact compare back at 1 works because powers of two are exact in a
// double.
TEST(EditCamera, ZoomsOutByHalvesToItsLimitAndBackToOne) {
    EditCamera camera;
    EXPECT_FALSE(camera.zoomIn()) << "nothing nearer than one pixel per pixel";
    for (std::size_t step = 1; step < EditCamera::zoomSteps; ++step) EXPECT_TRUE(camera.zoomOut());
    EXPECT_FALSE(camera.zoomOut());
    EXPECT_EQ(camera.zoom(), 1.0 / 128);
    while (camera.zoomIn()) {}
    EXPECT_EQ(camera.zoom(), 1.0);
}

// At a half, a screen pan of (100, −50) moves the position by (200, −100); toScreen then puts the
// position at the given center, and world x 300, 100 right of it, at 560 + 100 × 0.5 = 610.
TEST(EditCamera, APanOnScreenMovesTheWorldAsFarAsItLooksAndToScreenAgrees) {
    EditCamera camera;
    camera.zoomOut();  // a half
    camera.panByScreen(100, -50);
    EXPECT_EQ(camera.position.x, 200);
    EXPECT_EQ(camera.position.y, -100);
    const gfx::geom::Point center(560, 315);
    const auto atCenter = camera.toScreen(camera.position, center);
    EXPECT_EQ(atCenter.x, 560);
    EXPECT_EQ(atCenter.y, 315);
    const auto aside = camera.toScreen(gfx::geom::Point(300, -100), center);
    EXPECT_EQ(aside.x, 610) << "100 world pixels are 50 on screen";
}

// Fit keeps the largest step whose zoomed box fits 1120 × 630, edges included: 1120 wide fits at
// 1, 1121 needs a half, 3000 needs a quarter (1500 at a half), 2000 tall needs a quarter, and 1e6
// is too wide even at 1/128, which is kept as the smallest step. Starting at a half shows fit also
// zooms back in.
TEST(EditCamera, FitLooksAtTheMiddleAtTheNearestZoomThatShowsItAll) {
    struct Case {
        double left, top, right, bottom;
        double zoom;
    };
    for (const Case& c : {Case{0, -50, 50, 0, 1}, Case{-560, -315, 560, 315, 1}, Case{-561, 0, 560, 10, 0.5},
                          Case{0, 0, 3000, 100, 0.25}, Case{0, -2000, 10, 0, 0.25}, Case{0, 0, 1e6, 1, 1.0 / 128}}) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top << " to " << c.right << ", " << c.bottom);
        EditCamera camera;
        camera.zoomOut();
        camera.fit(c.left, c.top, c.right, c.bottom, 1120, 630);
        EXPECT_EQ(camera.zoom(), c.zoom);
        EXPECT_EQ(camera.position.x, (c.left + c.right) / 2);
        EXPECT_EQ(camera.position.y, (c.top + c.bottom) / 2);
    }
}

}  // namespace
