/*
 * Each native event is routed by its type to a handler that turns a key, a pad input, a trigger or
 * one direction of the left stick into a Source. press stores the Source's game keys in held_ and
 * counts each key's holders in holders_. release later undoes exactly the stored list, even if the
 * bindings or the menu state have changed since. While a capture is pending, the first new press
 * goes to the callback and is stored with no outputs, so its release emits nothing. A focus loss
 * clears both maps.
 */
#include "controls/Translator.h"

#include <utility>

#include "controls/KeyNames.h"

namespace controls {

namespace {

// The pad's fixed moves through a menu.
int menuKeyOfPad(int input) {
    // Returns 0 for any other input, which padOutputs takes as no fixed move, so in a menu only
    // these six inputs ignore the bindings.
    switch (input) {
        case RT_PAD_BUTTON_DPAD_UP:
            return game::keys::Up;
        case RT_PAD_BUTTON_DPAD_DOWN:
            return game::keys::Down;
        case RT_PAD_BUTTON_DPAD_LEFT:
            return game::keys::Left;
        case RT_PAD_BUTTON_DPAD_RIGHT:
            return game::keys::Right;
        case RT_PAD_BUTTON_A:
            return game::keys::Enter;
        case RT_PAD_BUTTON_B:
            return game::keys::Escape;
        default:
            return 0;
    }
}

// gameKeysOf keeps only these actions when menuOnly is set, so in a menu a key bound only to jump
// finds no game key and passes as itself.
bool actsInMenus(Action action) { return action == Action::pause || action == Action::restart; }

}  // namespace

Translator::Translator(Bindings bindings) : bindings_(std::move(bindings)) {}

void Translator::translate(const rt_event& record, const Emit& emit) {
    switch (record.type) {
        case RT_EVENT_KEY_DOWN:
            keyDown(record, emit);
            return;
        case RT_EVENT_KEY_UP:
            keyUp(record, emit);
            return;
        case RT_EVENT_PAD_BUTTON_DOWN:
            padDown(record, record.value, emit);
            return;
        case RT_EVENT_PAD_BUTTON_UP:
            // An up whose source holds nothing (never pressed here, or forgotten on a focus loss)
            // finds no entry and emits nothing.
            release({SourceKind::padInput, record.code, record.value}, record, emit);
            return;
        case RT_EVENT_PAD_AXIS:
            stick(record, emit);
            return;
        case RT_EVENT_PAD_REMOVED:
            padRemoved(record, emit);
            return;
        case RT_EVENT_PAD_ADDED:
            // Nothing to translate, and pad events are never passed on.
            return;
        case RT_EVENT_DEACTIVATE:
            // As the game's key poll does: the releases may never come.
            held_.clear();
            // Both maps are cleared together, and no key-up is emitted for what was held; a later
            // up then goes through keyUp's fallback.
            holders_.clear();
            emit(record);
            return;
        default:
            emit(record);
            return;
    }
}

void Translator::keyDown(const rt_event& record, const Emit& emit) {
    // Keys belong to no pad, so pad is 0 and id is the key code.
    const Source source{SourceKind::key, 0, record.value};
    const auto held = held_.find(source);
    if (capture_) {
        // A key already down (the one that chose the row, repeating) is not
        // the answer.
        if (held != held_.end() || (record.flags & RT_EF_REPEAT) != 0) return;
        // Stored with no outputs, so this key's release reaches release and is swallowed instead
        // of reaching the game.
        held_[source] = {};
        // capture_ is cleared before the callback runs, so the callback may start a new capture
        // without it being reset afterwards.
        const auto onCaptured = std::exchange(capture_, nullptr);
        onCaptured({Captured::Kind::key, record.value});
        return;
    }
    if (held != held_.end()) {
        // Down again (its auto-repeat): so are its keys.
        const std::vector<int> outputs = held->second;
        // Only downs are sent again, with holders_ left untouched, and they use the outputs stored
        // at the first press.
        for (int code : outputs) emit(keyEvent(record, code, true));
        return;
    }
    // The outputs are worked out now from the bindings and the menu state; the release uses this
    // stored list.
    press(source, keyOutputs(record.value), record, emit);
}

void Translator::keyUp(const rt_event& record, const Emit& emit) {
    const Source source{SourceKind::key, 0, record.value};
    if (held_.contains(source)) {
        release(source, record, emit);
        return;
    }
    // Up without having been down here: it goes on as the key would now,
    // unless another source holds that key.
    for (int code : keyOutputs(record.value)) {
        // Example: after a focus loss clears the maps, the up of a still-held K bound to jump
        // emits a W up unless a pad button holds W.
        if (holders_[code] == 0) emit(keyEvent(record, code, false));
    }
}

void Translator::padDown(const rt_event& record, int input, const Emit& emit) {
    const Source source{SourceKind::padInput, record.code, input};
    // Triggers send axis events repeatedly, so a trigger held past the threshold calls this many
    // times; only the first press counts.
    if (held_.contains(source)) return;
    if (capture_) {
        // Same empty record as a captured key, so the input's release is swallowed.
        held_[source] = {};
        const auto onCaptured = std::exchange(capture_, nullptr);
        onCaptured({Captured::Kind::pad, input});
        return;
    }
    press(source, padOutputs(input), record, emit);
}

void Translator::stick(const rt_event& record, const Emit& emit) {
    const int axis = record.value;
    if (axis == RT_PAD_AXIS_TRIGGER_LEFT || axis == RT_PAD_AXIS_TRIGGER_RIGHT) {
        const int input = axis == RT_PAD_AXIS_TRIGGER_LEFT ? padLeftTrigger : padRightTrigger;
        // Strictly above: 16385 presses, while 16384 or less releases. Releasing an input that is
        // not held is a no-op.
        if (record.x > triggerThreshold) {
            padDown(record, input, emit);
        } else {
            release({SourceKind::padInput, record.code, input}, record, emit);
        }
        return;
    }
    // The right stick does nothing.
    if (axis != RT_PAD_AXIS_LEFT_X && axis != RT_PAD_AXIS_LEFT_Y) return;
    // Example: x = -9000 gives -1, x = 8000 gives 0, x = 8001 gives 1.
    const int direction = record.x < -stickDeadZone ? -1 : record.x > stickDeadZone ? 1 : 0;
    const Source negative{SourceKind::stick, record.code, axis * 2};
    // X and Y get different ids, so each axis is held on its own, and a diagonal holds a key from
    // each.
    const Source positive{SourceKind::stick, record.code, axis * 2 + 1};
    const Source* pushed = direction < 0 ? &negative : direction > 0 ? &positive : nullptr;
    // Still pushed the same way: nothing new to send.
    if (pushed != nullptr && held_.contains(*pushed)) return;
    // Back in the dead zone or over to the other side.
    release(negative, record, emit);
    release(positive, record, emit);
    // During a capture the stick only releases; it is never captured.
    if (pushed != nullptr && !capture_) press(*pushed, stickOutputs(axis, direction), record, emit);
}

void Translator::padRemoved(const rt_event& record, const Emit& emit) {
    std::vector<Source> itsSources;
    // The sources are gathered first because release erases from held_, which would break this
    // loop.
    for (const auto& [source, outputs] : held_) {
        if (source.kind != SourceKind::key && source.pad == record.code) itsSources.push_back(source);
    }
    for (const auto& source : itsSources) release(source, record, emit);
    // In a menu there is no pause to send. When Esc is already held by another source, a direct up
    // here would lift it under that source.
    if (inMenu_ || holders_[game::keys::Escape] > 0) return;
    // Sent directly, outside holders_, as a tap.
    emit(keyEvent(record, game::keys::Escape, true));
    emit(keyEvent(record, game::keys::Escape, false));
}

std::vector<int> Translator::gameKeysOf(const std::vector<Action>& bound, bool menuOnly) const {
    std::vector<int> keys;
    for (Action action : bound) {
        if (!menuOnly || actsInMenus(action)) keys.push_back(gameKeyOf(action));
    }
    return keys;
}

std::vector<int> Translator::keyOutputs(int code) const {
    auto keys = gameKeysOf(bindings_.actionsOfKey(code), inMenu_);
    if (!keys.empty()) return keys;
    // A game key bound to no action stays silent in play.
    if (!inMenu_ && actionOfGameKey(code)) return {};
    return {code};
}

std::vector<int> Translator::padOutputs(int input) const {
    if (inMenu_) {
        if (const int key = menuKeyOfPad(input); key != 0) return {key};
    }
    // If no action is bound, this returns an empty list, and press records the input holding
    // nothing.
    return gameKeysOf(bindings_.actionsOfPad(input), inMenu_);
}

std::vector<int> Translator::stickOutputs(int axis, int direction) const {
    const bool across = axis == RT_PAD_AXIS_LEFT_X;
    if (inMenu_) {
        // Only called with a nonzero direction, so 0 never picks Right or Down here.
        if (across) return {direction < 0 ? game::keys::Left : game::keys::Right};
        return {direction < 0 ? game::keys::Up : game::keys::Down};
    }
    if (across) return {gameKeyOf(direction < 0 ? Action::runLeft : Action::runRight)};
    // In play the stick follows the actions' game keys: up, the negative Y, is jump.
    return {gameKeyOf(direction < 0 ? Action::jump : Action::down)};
}

void Translator::press(const Source& source, const std::vector<int>& outputs, const rt_event& cause, const Emit& emit) {
    // Overwrites any entry; every caller checks held_ first or releases first.
    held_[source] = outputs;
    for (int code : outputs) {
        // Example: a key and a pad button both hold W. The first press takes the count to 1 and
        // sends the down; the second takes it to 2 and sends nothing.
        if (holders_[code]++ == 0) emit(keyEvent(cause, code, true));
    }
}

void Translator::release(const Source& source, const rt_event& cause, const Emit& emit) {
    const auto held = held_.find(source);
    if (held == held_.end()) return;
    // The list is taken and the entry erased before emitting, so the source counts as released
    // while the ups go out.
    const std::vector<int> outputs = std::move(held->second);
    held_.erase(held);
    for (int code : outputs) {
        int& holders = holders_[code];
        // A count already at zero emits nothing and stays zero; the up goes out only when the last
        // holder lets go.
        if (holders > 0 && --holders == 0) emit(keyEvent(cause, code, false));
    }
}

rt_event Translator::keyEvent(const rt_event& cause, int code, bool down) {
    const bool fromKey = cause.type == RT_EVENT_KEY_DOWN || cause.type == RT_EVENT_KEY_UP;
    // A key's own event goes on as it came.
    if (fromKey && cause.value == code && (cause.type == RT_EVENT_KEY_DOWN) == down) return cause;
    rt_event event{};
    event.type = down ? RT_EVENT_KEY_DOWN : RT_EVENT_KEY_UP;
    event.value = code;
    event.id = cause.id;
    event.down = down ? 1 : 0;
    // The modifiers and the auto-repeat of the key that brings it; a pad's
    // keys come with none.
    event.flags = fromKey ? cause.flags : 0;
    // The character it types, as a key of its own would report it.
    event.code = rt_key_char(code, (event.flags & RT_EF_SHIFT_DOWN) != 0 ? 1 : 0, 0);
    event.char_code = event.code;
    return event;
}

}  // namespace controls
