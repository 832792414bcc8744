#pragma once

#include <memory>
#include <string>

#include "geom/Point.h"

namespace game {

// The size of the play area, shared by the systems that place things on
// screen, and the line that names the keys at the game's opening.
class GameConfig {
public:
    // Pixels.
    double width = 0;
    double height = 0;
    // The HUD's line of the keys (left, jump, right), as the player's keys
    // are bound and printed; a program without bindings keeps this one.
    std::string controlsLine = "controls: a w d";

    GameConfig() = default;

    // A new point at the middle of the play area, each coordinate truncated
    // toward zero to a whole pixel.
    [[nodiscard]] std::shared_ptr<gfx::geom::Point> screenCenter() const;
};

}  // namespace game
