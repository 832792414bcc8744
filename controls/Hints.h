// The lines that tell the player the keys: each names the first key of its
// actions as the player's keyboard prints it.
#pragma once

#include <functional>
#include <string>

#include "controls/Bindings.h"

namespace controls {

// The name the player's keyboard layout prints on the key of a code; an
// empty one stands for a name the layout does not give.
using KeyLabel = std::function<std::string(int code)>;

// The name of a key for the lines below and the Controls panel: the
// layout's, else the US one's, else its code.
[[nodiscard]] std::string labelOf(int code, const KeyLabel& label);

// An action's row on the Controls panel: "Jump / up: W, pad A, d-pad up",
// and "(used twice)" after it when a key or button of it sets off another
// action too.
[[nodiscard]] std::string bindingsText(const Bindings& bindings, Action action, const KeyLabel& label);

// The line over the first level: "A D run    W jump    Shift rewind    Esc pause    R restart".
[[nodiscard]] std::string playHint(const Bindings& bindings, const KeyLabel& label);
// The line after a game over: "R restart    Esc pause".
[[nodiscard]] std::string gameOverHint(const Bindings& bindings, const KeyLabel& label);
// The game's own line of its opening: "controls: a w d" (left, jump, right).
[[nodiscard]] std::string hudControlsLine(const Bindings& bindings, const KeyLabel& label);

}  // namespace controls
