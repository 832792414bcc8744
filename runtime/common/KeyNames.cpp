#include "runtime/common/KeyNames.h"

#include <algorithm>
#include <cstring>

#include "runtime/contract/gfxrt.h"

namespace gfxrt {

namespace {

bool isKeypadDigit(int code) { return code >= RT_KEY_NUMPAD_0 && code <= RT_KEY_NUMPAD_0 + 9; }

// The keys that print nothing, or that print the same on every layout (the
// keypad's). Keys in runs of codes (function keys, keypad digits) are named
// in usKeyName.
struct NamedKey {
    int code;
    const char* name;
};
constexpr NamedKey namedKeys[] = {
    {RT_KEY_BACKSPACE, "Backspace"},
    {RT_KEY_TAB, "Tab"},
    {RT_KEY_ENTER, "Enter"},
    {RT_KEY_COMMAND, "Super"},
    {RT_KEY_SHIFT, "Shift"},
    {RT_KEY_CONTROL, "Ctrl"},
    {RT_KEY_ALT, "Alt"},
    {RT_KEY_PAUSE, "Pause"},
    {RT_KEY_CAPS_LOCK, "Caps Lock"},
    {RT_KEY_ESCAPE, "Esc"},
    {RT_KEY_SPACE, "Space"},
    {RT_KEY_PAGE_UP, "Page Up"},
    {RT_KEY_PAGE_DOWN, "Page Down"},
    {RT_KEY_END, "End"},
    {RT_KEY_HOME, "Home"},
    {RT_KEY_LEFT, "Left"},
    {RT_KEY_UP, "Up"},
    {RT_KEY_RIGHT, "Right"},
    {RT_KEY_DOWN, "Down"},
    {RT_KEY_INSERT, "Insert"},
    {RT_KEY_DELETE, "Delete"},
    {RT_KEY_NUMPAD_MULTIPLY, "Keypad *"},
    {RT_KEY_NUMPAD_ADD, "Keypad +"},
    {RT_KEY_NUMPAD_SUBTRACT, "Keypad -"},
    {RT_KEY_NUMPAD_DECIMAL, "Keypad ."},
    {RT_KEY_NUMPAD_DIVIDE, "Keypad /"},
    {RT_KEY_NUM_LOCK, "Num Lock"},
    {RT_KEY_SCROLL_LOCK, "Scroll Lock"},
};

}  // namespace

bool printsCharacter(int code) {
    // What a US key prints is the character it types without Shift (the
    // contract's rt_key_char); the keypad's digits are keypad keys.
    const int typed = rt_key_char(code, 0, 0);
    return typed > ' ' && typed < 127 && !isKeypadDigit(code);
}

std::string usKeyName(int code) {
    if (printsCharacter(code)) {
        // Letters are printed upper-case on the keys.
        const int typed = rt_key_char(code, 0, 0);
        return std::string(1, static_cast<char>(typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed));
    }
    if (code >= RT_KEY_F1 && code <= RT_KEY_F1 + 11) {
        return "F" + std::to_string(code - RT_KEY_F1 + 1);
    }
    if (isKeypadDigit(code)) {
        return "Keypad " + std::to_string(code - RT_KEY_NUMPAD_0);
    }
    const auto* named = std::find_if(std::begin(namedKeys), std::end(namedKeys),
                                     [code](const NamedKey& key) { return key.code == code; });
    return named != std::end(namedKeys) ? named->name : "";
}

int copyKeyLabel(std::string_view name, char* out, int size) {
    if (out != nullptr && size > 0) {
        std::size_t length = std::min(name.size(), static_cast<std::size_t>(size) - 1);
        // A name cut short ends before the character that does not fit, not
        // inside it.
        while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
            --length;
        }
        std::memcpy(out, name.data(), length);
        out[length] = '\0';
    }
    return static_cast<int>(name.size());
}

}  // namespace gfxrt
