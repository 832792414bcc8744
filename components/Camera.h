#pragma once

namespace components {

// The camera entity's own state.
class Camera {
public:
    // Shake strength.
    double shake = 0;
    // Screen pixels per world pixel around the screen's centre: the game's
    // view is 1; the editor's view zooms out to show a whole level.
    double zoom = 1;

    Camera() = default;
};

}  // namespace components
