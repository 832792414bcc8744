/*
 * Turns SDL keyboard, mouse, wheel, quit and window events into rt_event records, starting each
 * from a zeroed record and filling only the fields its type uses. Events the program does not hear
 * about return false. Keys take their code from the key's place and their character from the
 * layout (KeyCodes). Mouse events take their modifier bits from SDL's current modifier state, not
 * from the event. Button and wheel events also read SDL's current button state, and wheel events
 * read its current pointer position.
 */
#include "runtime/sdl/SdlEventTranslator.h"

#include "runtime/sdl/KeyCodes.h"

namespace gfxrt {

namespace {

// Only the left, middle and right buttons have contract numbers; any other gives -1, and
// translateSdlEvent then drops the event.
int buttonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return RT_BUTTON_LEFT;
        case SDL_BUTTON_MIDDLE:
            return RT_BUTTON_MIDDLE;
        case SDL_BUTTON_RIGHT:
            return RT_BUTTON_RIGHT;
        default:
            return -1;
    }
}

// Of all the buttons held, only the left one is reported as a flag.
int leftDownFlag(Uint32 buttons) { return (buttons & SDL_BUTTON_LMASK) ? RT_EF_LEFT_DOWN : 0; }

// Modifiers are ORed into flags, so a caller sets the left-down flag before calling this.
// Assigning flags afterwards would wipe the modifiers.
void fillMouse(rt_event& out, int type, int x, int y) {
    out.type = type;
    out.x = x;
    out.y = y;
    out.flags |= modifierFlags(static_cast<Uint16>(SDL_GetModState()));
}

}  // namespace

// Each KMOD mask covers both sides, so left Shift alone sets RT_EF_SHIFT_DOWN.
int modifierFlags(Uint16 modifiers) {
    int flags = 0;
    if (modifiers & KMOD_SHIFT) {
        flags |= RT_EF_SHIFT_DOWN;
    }
    if (modifiers & KMOD_CTRL) {
        flags |= RT_EF_CTRL_DOWN;
    }
    if (modifiers & KMOD_ALT) {
        flags |= RT_EF_ALT_DOWN;
    }
    if (modifiers & KMOD_GUI) {
        flags |= RT_EF_COMMAND_DOWN;
    }
    return flags;
}

bool translateSdlEvent(const SDL_Event& in, rt_event& out) {
    // Zeroing first leaves id and every field a type does not use at 0.
    out = rt_event{};
    switch (in.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& key = in.key.keysym;
            out.type = in.type == SDL_KEYDOWN ? RT_EVENT_KEY_DOWN : RT_EVENT_KEY_UP;
            // The key by its place; what it types by the layout.
            out.value = keyCodeOf(key.scancode);
            out.code = keyCharCode(key.sym, key.mod);
            // The character is stored in both fields.
            out.char_code = out.code;
            // RT_EF_REPEAT is only ever set on key-downs.
            out.flags = modifierFlags(key.mod) | (isRightHandKey(key.scancode) ? RT_EF_LOCATION_RIGHT : 0) |
                        (in.type == SDL_KEYDOWN && in.key.repeat != 0 ? RT_EF_REPEAT : 0);
            out.down = in.type == SDL_KEYDOWN ? 1 : 0;
            return true;
        }
        case SDL_MOUSEMOTION:
            out.flags = leftDownFlag(in.motion.state);
            fillMouse(out, RT_EVENT_MOUSE_MOVE, in.motion.x, in.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = buttonIndex(in.button.button);
            if (button < 0) {
                return false;
            }
            const bool down = in.type == SDL_MOUSEBUTTONDOWN;
            out.value = button;
            out.down = down ? 1 : 0;
            // The left-down flag comes from SDL's current button state, not from the event record.
            out.flags = leftDownFlag(SDL_GetMouseState(nullptr, nullptr));
            fillMouse(out, down ? RT_EVENT_MOUSE_DOWN : RT_EVENT_MOUSE_UP, in.button.x, in.button.y);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped direction is undone so positive always means up: y = -1 flipped becomes 1,
            // WHEEL_UP. A purely horizontal scroll has y = 0 and is dropped.
            int dy = in.wheel.y;
            if (in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dy = -dy;
            }
            if (dy == 0) {
                return false;
            }
            // The wheel is a button-up of one of its buttons.
            int x = 0;
            int y = 0;
            // The position comes from SDL's current mouse state rather than from the wheel event.
            const Uint32 buttons = SDL_GetMouseState(&x, &y);
            out.value = dy > 0 ? RT_BUTTON_WHEEL_UP : RT_BUTTON_WHEEL_DOWN;
            out.flags = leftDownFlag(buttons);
            fillMouse(out, RT_EVENT_MOUSE_UP, x, y);
            return true;
        }
        case SDL_QUIT:
            out.type = RT_EVENT_QUIT;
            return true;
        case SDL_WINDOWEVENT:
            switch (in.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.type = RT_EVENT_RESIZE;
                    // For this window event, data1 and data2 hold the new width and height.
                    out.x = in.window.data1;
                    out.y = in.window.data2;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    out.type = RT_EVENT_REDRAW;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.type = RT_EVENT_ACTIVATE;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.type = RT_EVENT_DEACTIVATE;
                    return true;
                // Every other window event is dropped.
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace gfxrt
