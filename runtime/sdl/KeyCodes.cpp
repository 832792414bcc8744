#include "runtime/sdl/KeyCodes.h"

#include <array>

#include "runtime/contract/gfxrt.h"

namespace gfxrt {

namespace {

struct Place {
    SDL_Scancode place;
    int code;
};

// The keys outside the runs of letters, digits, function keys and keypad
// digits. Enter, Shift and the others of a pair share a code.
constexpr Place places[] = {
    {SDL_SCANCODE_RETURN, RT_KEY_ENTER},
    {SDL_SCANCODE_ESCAPE, RT_KEY_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, RT_KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, RT_KEY_TAB},
    {SDL_SCANCODE_SPACE, RT_KEY_SPACE},
    {SDL_SCANCODE_MINUS, RT_KEY_MINUS},
    {SDL_SCANCODE_EQUALS, RT_KEY_EQUAL},
    {SDL_SCANCODE_LEFTBRACKET, RT_KEY_LEFT_BRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, RT_KEY_RIGHT_BRACKET},
    {SDL_SCANCODE_BACKSLASH, RT_KEY_BACKSLASH},
    // The key left of Enter on ISO keyboards, in the place of the US
    // backslash.
    {SDL_SCANCODE_NONUSHASH, RT_KEY_BACKSLASH},
    {SDL_SCANCODE_SEMICOLON, RT_KEY_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, RT_KEY_QUOTE},
    {SDL_SCANCODE_GRAVE, RT_KEY_BACKQUOTE},
    {SDL_SCANCODE_COMMA, RT_KEY_COMMA},
    {SDL_SCANCODE_PERIOD, RT_KEY_PERIOD},
    {SDL_SCANCODE_SLASH, RT_KEY_SLASH},
    {SDL_SCANCODE_CAPSLOCK, RT_KEY_CAPS_LOCK},
    {SDL_SCANCODE_SCROLLLOCK, RT_KEY_SCROLL_LOCK},
    {SDL_SCANCODE_PAUSE, RT_KEY_PAUSE},
    {SDL_SCANCODE_INSERT, RT_KEY_INSERT},
    {SDL_SCANCODE_HOME, RT_KEY_HOME},
    {SDL_SCANCODE_PAGEUP, RT_KEY_PAGE_UP},
    {SDL_SCANCODE_DELETE, RT_KEY_DELETE},
    {SDL_SCANCODE_END, RT_KEY_END},
    {SDL_SCANCODE_PAGEDOWN, RT_KEY_PAGE_DOWN},
    {SDL_SCANCODE_RIGHT, RT_KEY_RIGHT},
    {SDL_SCANCODE_LEFT, RT_KEY_LEFT},
    {SDL_SCANCODE_DOWN, RT_KEY_DOWN},
    {SDL_SCANCODE_UP, RT_KEY_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, RT_KEY_NUM_LOCK},
    {SDL_SCANCODE_KP_DIVIDE, RT_KEY_NUMPAD_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, RT_KEY_NUMPAD_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, RT_KEY_NUMPAD_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, RT_KEY_NUMPAD_ADD},
    {SDL_SCANCODE_KP_ENTER, RT_KEY_ENTER},
    {SDL_SCANCODE_KP_0, RT_KEY_NUMPAD_0},
    {SDL_SCANCODE_KP_PERIOD, RT_KEY_NUMPAD_DECIMAL},
    {SDL_SCANCODE_LCTRL, RT_KEY_CONTROL},
    {SDL_SCANCODE_LSHIFT, RT_KEY_SHIFT},
    {SDL_SCANCODE_LALT, RT_KEY_ALT},
    {SDL_SCANCODE_LGUI, RT_KEY_COMMAND},
    {SDL_SCANCODE_RCTRL, RT_KEY_CONTROL},
    {SDL_SCANCODE_RSHIFT, RT_KEY_SHIFT},
    {SDL_SCANCODE_RALT, RT_KEY_ALT},
    {SDL_SCANCODE_RGUI, RT_KEY_COMMAND},
};

// A run of places whose codes follow one another.
constexpr void addRun(std::array<int, SDL_NUM_SCANCODES>& codes, SDL_Scancode first, SDL_Scancode last, int firstCode) {
    for (int place = first; place <= last; ++place) {
        codes[place] = firstCode + (place - first);
    }
}

constexpr std::array<int, SDL_NUM_SCANCODES> codesByPlace = [] {
    std::array<int, SDL_NUM_SCANCODES> codes{};
    addRun(codes, SDL_SCANCODE_A, SDL_SCANCODE_Z, RT_KEY_A);
    // The digit row starts at 1.
    addRun(codes, SDL_SCANCODE_1, SDL_SCANCODE_9, RT_KEY_0 + 1);
    codes[SDL_SCANCODE_0] = RT_KEY_0;
    addRun(codes, SDL_SCANCODE_F1, SDL_SCANCODE_F12, RT_KEY_F1);
    addRun(codes, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, RT_KEY_NUMPAD_0 + 1);
    for (const Place& p : places) {
        codes[p.place] = p.code;
    }
    return codes;
}();

// The code of the US key that types this character without Shift; 0 when
// none does.
int usKeyTyping(SDL_Keycode character) {
    for (const int code : codesByPlace) {
        if (code != 0 && rt_key_char(code, 0, 0) == character) {
            return code;
        }
    }
    return 0;
}

}  // namespace

int keyCodeOf(SDL_Scancode place) { return place >= 0 && place < SDL_NUM_SCANCODES ? codesByPlace[place] : 0; }

SDL_Scancode placeOf(int code) {
    if (code == 0) {
        return SDL_SCANCODE_UNKNOWN;
    }
    for (int place = 0; place < SDL_NUM_SCANCODES; ++place) {
        if (codesByPlace[place] == code) {
            return static_cast<SDL_Scancode>(place);
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

int keyCharCode(SDL_Keycode key, Uint16 modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool capsLock = (modifiers & KMOD_CAPS) != 0;
    // Keys that type no character of their own (the keypad's, Enter on the
    // keypad, F1...) have SDL key codes made of their place.
    if ((key & SDLK_SCANCODE_MASK) != 0) {
        return rt_key_char(keyCodeOf(static_cast<SDL_Scancode>(key & ~SDLK_SCANCODE_MASK)), shift, capsLock);
    }
    // The others' SDL key codes are the character the layout gives them
    // without Shift.
    if (const int code = key > 0 && key < 128 ? usKeyTyping(key) : 0) {
        return rt_key_char(code, shift, capsLock);
    }
    return key >= 32 && key < 127 ? static_cast<int>(key) : 0;
}

bool isRightHandKey(SDL_Scancode place) {
    return place == SDL_SCANCODE_RSHIFT || place == SDL_SCANCODE_RCTRL || place == SDL_SCANCODE_RALT ||
           place == SDL_SCANCODE_RGUI;
}

}  // namespace gfxrt
