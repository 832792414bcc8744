#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/Actions.h"

namespace controls {

// What sets one action off: keys by their code (their place on the
// keyboard) and pad inputs (controls/KeyNames.h).
struct ActionBindings {
    std::vector<int> keys;
    std::vector<int> pad;
    bool operator==(const ActionBindings&) const = default;
};

// Each action's keys and pad inputs. Every action keeps at least one key
// and one pad input: the defaults stand in for a list left empty. The left
// stick is no binding: it always runs and steers.
//
// Defaults: run left A and d-pad left, run right D and d-pad right, jump W,
// pad A and d-pad up, down S and d-pad down, rewind Shift, both shoulders
// and both triggers, pause Esc and Start, restart R and Back.
//
// In the settings file, under "controls", each action by its settings name:
//   "jump": {"keys": ["W"], "pad": ["a", "dpad-up"]}
class Bindings {
public:
    // The defaults.
    Bindings();

    [[nodiscard]] const ActionBindings& of(Action action) const { return byAction_[indexOf(action)]; }
    // Empty lists leave the action as it was.
    void setKeys(Action action, std::vector<int> keys);
    void setPad(Action action, std::vector<int> pad);

    // The actions a key or pad input sets off, in the panel's order.
    [[nodiscard]] std::vector<Action> actionsOfKey(int code) const;
    [[nodiscard]] std::vector<Action> actionsOfPad(int input) const;
    // Whether a key or pad input of the action also sets off another.
    [[nodiscard]] bool shared(Action action) const;

    // Writes each action's entry into `controls`, made an object if it is
    // not one; entries of actions this version does not know stay.
    void writeTo(nlohmann::json& controls) const;
    // Reads the settings file's "controls". An action whose entry cannot
    // be read (not an object, a key or pad input of no name) keeps its
    // defaults, an empty list its default list; each such problem is one
    // sentence passed to `warn`, saying what is used instead.
    static Bindings read(const nlohmann::json& controls, const std::function<void(const std::string&)>& warn);

    bool operator==(const Bindings&) const = default;

private:
    std::array<ActionBindings, actions.size()> byAction_;
};

}  // namespace controls
