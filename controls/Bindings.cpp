/*
 * Holds each action's keys and pad inputs, starting from the defaults, and moves them to and from
 * the settings file's "controls" object. Reading turns every name of an entry into a code through
 * KeyNames, drops repeats and hands each list to setKeys or setPad, whose empty-list rule keeps
 * the defaults; writing turns codes back into names. Lookups run over all actions in the panel's
 * order.
 */
#include "controls/Bindings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "controls/KeyNames.h"

namespace controls {

namespace {

// One entry per action, in the order of actions, so byAction_ can be indexed with indexOf; the
// table is built once, on the first call.
const std::array<ActionBindings, actions.size()>& defaultBindings() {
    static const std::array<ActionBindings, actions.size()> bindings{{
        {{game::keys::A}, {RT_PAD_BUTTON_DPAD_LEFT}},
        {{game::keys::D}, {RT_PAD_BUTTON_DPAD_RIGHT}},
        {{game::keys::W}, {RT_PAD_BUTTON_A, RT_PAD_BUTTON_DPAD_UP}},
        {{game::keys::S}, {RT_PAD_BUTTON_DPAD_DOWN}},
        {{game::keys::Shift},
         {RT_PAD_BUTTON_LEFT_SHOULDER, RT_PAD_BUTTON_RIGHT_SHOULDER, padLeftTrigger, padRightTrigger}},
        {{game::keys::Escape}, {RT_PAD_BUTTON_START}},
        {{game::keys::R}, {RT_PAD_BUTTON_BACK}},
    }};
    return bindings;
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Each value once, in the order first given.
std::vector<int> withoutRepeats(const std::vector<int>& list) {
    std::vector<int> once;
    // Each value is checked against those already kept: [3, 1, 3, 2] gives [3, 1, 2].
    for (int value : list) {
        if (!contains(once, value)) once.push_back(value);
    }
    return once;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One list of an action's entry: its values, empty when absent; none when it
// cannot be read (the problem in `problem`).
std::optional<std::vector<int>> readList(const nlohmann::json& entry, const char* field,
                                         std::optional<int> (*lookUp)(std::string_view), const char* what,
                                         std::string& problem) {
    std::vector<int> values;
    const auto found = entry.find(field);
    // A missing field reads as an empty list, which the caller warns about and the setters replace
    // with the default list.
    if (found == entry.end()) return values;
    if (!found->is_array()) {
        problem = std::string("its \"") + field + "\" is not a list of names";
        return std::nullopt;
    }
    for (const auto& name : *found) {
        if (!name.is_string()) {
            problem = std::string("its \"") + field + "\" is not a list of names";
            return std::nullopt;
        }
        const auto value = lookUp(name.get_ref<const std::string&>());
        if (!value) {
            problem = std::string("it names no ") + what + " " + name.dump();
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return withoutRepeats(values);
}

}  // namespace

Bindings::Bindings() : byAction_(defaultBindings()) {}

void Bindings::setKeys(Action action, std::vector<int> keys) {
    // An empty list is ignored, which is what keeps every action with at least one key; a
    // non-empty one is stored without repeats.
    if (!keys.empty()) byAction_[indexOf(action)].keys = withoutRepeats(keys);
}

void Bindings::setPad(Action action, std::vector<int> pad) {
    if (!pad.empty()) byAction_[indexOf(action)].pad = withoutRepeats(pad);
}

std::vector<Action> Bindings::actionsOfKey(int code) const {
    std::vector<Action> found;
    for (const auto& info : actions) {
        // A code may belong to several actions; each of them is returned.
        if (contains(of(info.action).keys, code)) found.push_back(info.action);
    }
    return found;
}

std::vector<Action> Bindings::actionsOfPad(int input) const {
    std::vector<Action> found;
    for (const auto& info : actions) {
        if (contains(of(info.action).pad, input)) found.push_back(info.action);
    }
    return found;
}

bool Bindings::shared(Action action) const {
    const auto& own = of(action);
    // Each input searches the whole table again; more than one action found means this action plus
    // another. If W were bound to jump and restart, shared(jump) and shared(restart) would both be
    // true.
    return std::any_of(own.keys.begin(), own.keys.end(), [&](int key) { return actionsOfKey(key).size() > 1; }) ||
           std::any_of(own.pad.begin(), own.pad.end(), [&](int input) { return actionsOfPad(input).size() > 1; });
}

void Bindings::writeTo(nlohmann::json& controls) const {
    // Anything other than an object is replaced; in an object only the known actions' entries are
    // overwritten.
    if (!controls.is_object()) controls = nlohmann::json::object();
    for (const auto& info : actions) {
        nlohmann::json keys = nlohmann::json::array();
        for (int key : of(info.action).keys) keys.push_back(keyName(key));
        nlohmann::json pad = nlohmann::json::array();
        for (int input : of(info.action).pad) pad.push_back(padName(input));
        controls[std::string(info.settingsName)] = {{"keys", std::move(keys)}, {"pad", std::move(pad)}};
    }
}

Bindings Bindings::read(const nlohmann::json& controls, const std::function<void(const std::string&)>& warn) {
    Bindings bindings;
    if (!controls.is_object()) {
        warn("\"controls\" is not an object; the default controls are used");
        return bindings;
    }
    for (const auto& info : actions) {
        const auto entry = controls.find(std::string(info.settingsName));
        // An absent entry leaves the action at its defaults without a warning.
        if (entry == controls.end()) continue;
        const std::string where = "\"controls\": " + quoted(info.settingsName);
        if (!entry->is_object()) {
            warn(where + " is not an object; its default controls are used");
            continue;
        }
        std::string problem;
        const auto keys = readList(*entry, "keys", &keyCode, "key", problem);
        // The pad list is read only when the keys were, so problem holds the first failure.
        const auto pad = keys ? readList(*entry, "pad", &padInput, "pad button", problem) : std::nullopt;
        if (!keys || !pad) {
            warn(where + ": " + problem + "; its default controls are used");
            continue;
        }
        // An empty list is no error: it warns, and the setters then keep that default list while
        // the other list still applies.
        for (const auto& [list, name] : {std::pair{&*keys, "keys"}, std::pair{&*pad, "pad buttons"}}) {
            if (list->empty()) warn(where + " has no " + name + "; its default " + name + " are used");
        }
        bindings.setKeys(info.action, *keys);
        bindings.setPad(info.action, *pad);
    }
    return bindings;
}

}  // namespace controls
