#pragma once

#include <cstddef>

#include "geom/Point.h"

namespace editor {

// Where the editor looks: a world point drawn at the middle of the play
// area and a zoom out from one screen pixel per world pixel, in steps of
// half, down to 1/128 (a level of three thousand cells across fits).
class EditCamera {
public:
    static constexpr std::size_t zoomSteps = 8;
    // Pixels a held arrow key moves the view each frame, on screen.
    static constexpr double panSpeed = 12;

    gfx::geom::Point position;

    [[nodiscard]] double zoom() const;
    // One step out or in; false when there is none.
    bool zoomOut();
    bool zoomIn();
    // Looks at the middle of a world rectangle, at the nearest zoom that
    // shows it whole on a play area of width × height (the farthest, when
    // none does).
    void fit(double left, double top, double right, double bottom, double width, double height);
    // Moves the view by a distance on screen (the world under it moves the
    // other way as much, at this zoom).
    void panByScreen(double dx, double dy);
    // The screen point of a world point, and back, on a play area whose
    // middle is (centerX, centerY).
    [[nodiscard]] gfx::geom::Point toScreen(const gfx::geom::Point& world, const gfx::geom::Point& center) const;

private:
    std::size_t step_ = 0;
};

}  // namespace editor
