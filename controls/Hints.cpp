/*
 * Builds the lines that tell the player which keys do what, naming each key by the player's layout
 * when the label function gives a name, else by its US name, else by its code. The short hints use
 * only an action's first key; the panel row lists every key and pad input, and marks inputs shared
 * with another action.
 */
#include "controls/Hints.h"

#include <cctype>

#include "controls/KeyNames.h"

namespace controls {

namespace {

std::string first(const Bindings& bindings, Action action, const KeyLabel& label) {
    // front() needs a non-empty list; Bindings' setters never leave one empty.
    return labelOf(bindings.of(action).keys.front(), label);
}

// ASCII letters only: a layout's other letters are shown as it names them.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string labelOf(int code, const KeyLabel& label) {
    if (label) {
        if (std::string name = label(code); !name.empty()) return name;
    }
    if (std::string name = usKeyLabel(code); !name.empty()) return name;
    // Reached for a code keyName does not name: an unnamed code 200 would give "key 200".
    return "key " + std::to_string(code);
}

std::string bindingsText(const Bindings& bindings, Action action, const KeyLabel& label) {
    std::string text = std::string(infoOf(action).panelName) + ":";
    const char* separator = " ";
    for (int key : bindings.of(action).keys) {
        text += separator + labelOf(key, label);
        // The first item follows the colon after a space, the rest follow commas: "Run left: A,
        // d-pad left".
        separator = ", ";
    }
    for (int input : bindings.of(action).pad) {
        text += separator + std::string(padLabel(input));
        separator = ", ";
    }
    if (bindings.shared(action)) text += " (used twice)";
    return text;
}

std::string playHint(const Bindings& bindings, const KeyLabel& label) {
    const auto key = [&](Action action) { return first(bindings, action, label); };
    return key(Action::runLeft) + " " + key(Action::runRight) + " run    " + key(Action::jump) + " jump    " +
           key(Action::rewind) + " rewind    " + key(Action::pause) + " pause    " + key(Action::restart) + " restart";
}

std::string gameOverHint(const Bindings& bindings, const KeyLabel& label) {
    return first(bindings, Action::restart, label) + " restart    " + first(bindings, Action::pause, label) + " pause";
}

std::string hudControlsLine(const Bindings& bindings, const KeyLabel& label) {
    // Lowered so the line reads "controls: a w d"; a layout's non-ASCII letters stay as given.
    const auto key = [&](Action action) { return lower(first(bindings, action, label)); };
    return "controls: " + key(Action::runLeft) + " " + key(Action::jump) + " " + key(Action::runRight);
}

}  // namespace controls
