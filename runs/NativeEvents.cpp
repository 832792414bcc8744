/*
 * Converts between script events and the display module's native event records. toNative builds
 * the record the module would deliver, keeping an InputState across calls so that modifier flags,
 * the left button and key auto-repeat follow every event pushed before. fromNative goes the other
 * way and keeps only what a script can hold. Events must reach toNative in delivery order with one
 * InputState for the whole run, or the flags and repeats stop matching what was played.
 */
#include "runs/NativeEvents.h"

namespace runs {

rt_event toNative(const ScriptEvent& scripted, InputState& state) {
    using Kind = ScriptEvent::Kind;
    rt_event e{};
    e.id = 0;  // the module fills in the stage, or the object under the mouse
    switch (scripted.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const bool down = scripted.kind == Kind::KeyDown;
            // The modifier state changes before the flags are set below, so a shift key-down
            // already carries RT_EF_SHIFT_DOWN and its key-up does not.
            if (scripted.keyCode == RT_KEY_SHIFT) state.shiftDown = down;
            if (scripted.keyCode == RT_KEY_CONTROL) state.ctrlDown = down;
            e.type = down ? RT_EVENT_KEY_DOWN : RT_EVENT_KEY_UP;
            e.value = scripted.keyCode;
            // The character the key types, as the display module reports it.
            e.code = rt_key_char(scripted.keyCode, state.shiftDown, 0);
            e.char_code = e.code;
            e.down = down ? 1 : 0;
            // A second key-down with no key-up in between is flagged as a repeat, because
            // set::insert reports that the key is already there.
            if (down && !state.keysDown.insert(scripted.keyCode).second) e.flags |= RT_EF_REPEAT;
            if (!down) state.keysDown.erase(scripted.keyCode);
            break;
        }
        case Kind::Move:
            e.type = RT_EVENT_MOUSE_MOVE;
            e.x = scripted.x;
            e.y = scripted.y;
            break;
        case Kind::Press:
        case Kind::Release: {
            const bool down = scripted.kind == Kind::Press;
            const bool left = scripted.button == ScriptEvent::Button::Left;
            // Only the left button is followed; right and middle presses change no state.
            if (left) state.leftDown = down;
            e.type = down ? RT_EVENT_MOUSE_DOWN : RT_EVENT_MOUSE_UP;
            e.value = left                                            ? RT_BUTTON_LEFT
                      : scripted.button == ScriptEvent::Button::Right ? RT_BUTTON_RIGHT
                                                                      : RT_BUTTON_MIDDLE;
            e.down = down ? 1 : 0;
            e.x = scripted.x;
            e.y = scripted.y;
            break;
        }
        case Kind::FocusOut:
            e.type = RT_EVENT_DEACTIVATE;
            break;
        case Kind::FocusIn:
            e.type = RT_EVENT_ACTIVATE;
            break;
        case Kind::Resize:
            // Width and height travel in x and y, as readEvent stores them.
            e.type = RT_EVENT_RESIZE;
            e.x = scripted.x;
            e.y = scripted.y;
            break;
        case Kind::Close:
            e.type = RT_EVENT_QUIT;
            break;
    }
    // Modifier state after the event, as the windowing system reports it.
    if (state.shiftDown) e.flags |= RT_EF_SHIFT_DOWN;
    if (state.ctrlDown) e.flags |= RT_EF_CTRL_DOWN;
    const bool mouse = e.type == RT_EVENT_MOUSE_MOVE || e.type == RT_EVENT_MOUSE_DOWN || e.type == RT_EVENT_MOUSE_UP;
    // RT_EF_LEFT_DOWN goes only on mouse records. Since leftDown is set first, a left press
    // carries the flag and its release does not.
    if (mouse && state.leftDown) e.flags |= RT_EF_LEFT_DOWN;
    return e;
}

// Modifier, repeat and left-button flags are not read back; on replay, toNative derives them again
// from the key and button events.
std::optional<ScriptEvent> fromNative(const rt_event& record, int tick) {
    using Kind = ScriptEvent::Kind;
    ScriptEvent event;
    event.tick = tick;
    switch (record.type) {
        case RT_EVENT_KEY_DOWN:
        case RT_EVENT_KEY_UP:
            // Keys outside the codes a script can name (1 to 255) are dropped, as are buttons
            // other than left, right and middle below.
            if (!isScriptKey(record.value)) return std::nullopt;
            event.kind = record.type == RT_EVENT_KEY_DOWN ? Kind::KeyDown : Kind::KeyUp;
            event.keyCode = record.value;
            return event;
        case RT_EVENT_MOUSE_MOVE:
            event.kind = Kind::Move;
            break;
        case RT_EVENT_MOUSE_DOWN:
        case RT_EVENT_MOUSE_UP:
            if (record.value == RT_BUTTON_LEFT) {
                event.button = ScriptEvent::Button::Left;
            } else if (record.value == RT_BUTTON_RIGHT) {
                event.button = ScriptEvent::Button::Right;
            } else if (record.value == RT_BUTTON_MIDDLE) {
                event.button = ScriptEvent::Button::Middle;
            } else {
                return std::nullopt;
            }
            event.kind = record.type == RT_EVENT_MOUSE_DOWN ? Kind::Press : Kind::Release;
            break;
        // Focus and close records keep no coordinates. Move, press, release and resize break out
        // of the switch to take x and y.
        case RT_EVENT_ACTIVATE:
            event.kind = Kind::FocusIn;
            return event;
        case RT_EVENT_DEACTIVATE:
            event.kind = Kind::FocusOut;
            return event;
        case RT_EVENT_RESIZE:
            event.kind = Kind::Resize;
            break;
        case RT_EVENT_QUIT:
            event.kind = Kind::Close;
            return event;
        default:
            return std::nullopt;
    }
    event.x = record.x;
    event.y = record.y;
    return event;
}

}  // namespace runs
