// The game's actions: what a key or a pad button does, whatever it is. Each
// becomes one of the game's keys (input/Keys.h), which is all the game and
// its recordings ever see.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "input/Keys.h"

namespace controls {

enum class Action { runLeft, runRight, jump, down, rewind, pause, restart };

struct ActionInfo {
    Action action;
    // Its key in the settings file.
    std::string_view settingsName;
    // Its name on the Controls panel.
    std::string_view panelName;
    // The game's key it becomes.
    int gameKey;
};

// In the order the Controls panel lists them.
inline constexpr std::array<ActionInfo, 7> actions{{
    {Action::runLeft, "runLeft", "Run left", game::keys::A},
    {Action::runRight, "runRight", "Run right", game::keys::D},
    {Action::jump, "jump", "Jump / up", game::keys::W},
    {Action::down, "down", "Down", game::keys::S},
    {Action::rewind, "rewind", "Rewind", game::keys::Shift},
    {Action::pause, "pause", "Pause", game::keys::Escape},
    {Action::restart, "restart", "Restart", game::keys::R},
}};

inline constexpr std::size_t indexOf(Action action) { return static_cast<std::size_t>(action); }
inline constexpr const ActionInfo& infoOf(Action action) { return actions[indexOf(action)]; }
static_assert([] {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (indexOf(actions[i].action) != i) return false;
    }
    return true;
}());
inline constexpr int gameKeyOf(Action action) { return infoOf(action).gameKey; }

// The action whose game key this is, if any.
inline constexpr std::optional<Action> actionOfGameKey(int code) {
    for (const auto& info : actions) {
        if (info.gameKey == code) return info.action;
    }
    return std::nullopt;
}

}  // namespace controls
