/*
 * Translates between key codes, pad inputs and their names: the names written in the settings file
 * and the labels shown on the Controls panel. Keys in runs of consecutive codes (letters, digits,
 * F1 to F12, keypad digits) are named by their offset from the run's first code, the rest from a
 * table. keyCode and padInput go the other way by trying every code against the name, ignoring
 * case.
 */
#include "controls/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace controls {

namespace {

struct Named {
    int code;
    std::string_view name;
};

// The keys that are not one of a run (letters, digits, F1 to F12, the
// keypad's digits), which are named below from their place in it.
constexpr std::array<Named, 39> namedKeys{{
    {RT_KEY_BACKSPACE, "Backspace"},
    {RT_KEY_TAB, "Tab"},
    {RT_KEY_ENTER, "Enter"},
    {RT_KEY_COMMAND, "Command"},
    {RT_KEY_SHIFT, "Shift"},
    {RT_KEY_CONTROL, "Ctrl"},
    {RT_KEY_ALT, "Alt"},
    {RT_KEY_PAUSE, "Pause"},
    {RT_KEY_CAPS_LOCK, "CapsLock"},
    {RT_KEY_ESCAPE, "Esc"},
    {RT_KEY_SPACE, "Space"},
    {RT_KEY_PAGE_UP, "PageUp"},
    {RT_KEY_PAGE_DOWN, "PageDown"},
    {RT_KEY_END, "End"},
    {RT_KEY_HOME, "Home"},
    {RT_KEY_LEFT, "Left"},
    {RT_KEY_UP, "Up"},
    {RT_KEY_RIGHT, "Right"},
    {RT_KEY_DOWN, "Down"},
    {RT_KEY_INSERT, "Insert"},
    {RT_KEY_DELETE, "Delete"},
    {RT_KEY_NUMPAD_MULTIPLY, "Numpad*"},
    {RT_KEY_NUMPAD_ADD, "Numpad+"},
    {RT_KEY_NUMPAD_SUBTRACT, "Numpad-"},
    {RT_KEY_NUMPAD_DECIMAL, "Numpad."},
    {RT_KEY_NUMPAD_DIVIDE, "Numpad/"},
    {RT_KEY_NUM_LOCK, "NumLock"},
    {RT_KEY_SCROLL_LOCK, "ScrollLock"},
    {RT_KEY_SEMICOLON, ";"},
    {RT_KEY_EQUAL, "="},
    {RT_KEY_COMMA, ","},
    {RT_KEY_MINUS, "-"},
    {RT_KEY_PERIOD, "."},
    {RT_KEY_SLASH, "/"},
    {RT_KEY_BACKQUOTE, "`"},
    {RT_KEY_LEFT_BRACKET, "["},
    {RT_KEY_BACKSLASH, "\\"},
    {RT_KEY_RIGHT_BRACKET, "]"},
    {RT_KEY_QUOTE, "'"},
}};

constexpr std::array<std::string_view, 10> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, 26> letters{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                   "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 12> functionKeys{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                        "F7", "F8", "F9", "F10", "F11", "F12"};
constexpr std::array<std::string_view, 10> keypadDigits{"Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
                                                        "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9"};

struct PadNames {
    std::string_view settings;
    std::string_view panel;
};
// By pad input: RT_PAD_BUTTON_A to _DPAD_RIGHT, then the two triggers.
constexpr std::array<PadNames, padInputCount> padNames{{
    {"a", "pad A"},
    {"b", "pad B"},
    {"x", "pad X"},
    {"y", "pad Y"},
    {"back", "pad Back"},
    {"guide", "pad Guide"},
    {"start", "pad Start"},
    {"left-stick", "L3"},
    {"right-stick", "R3"},
    {"left-shoulder", "LB"},
    {"right-shoulder", "RB"},
    {"dpad-up", "d-pad up"},
    {"dpad-down", "d-pad down"},
    {"dpad-left", "d-pad left"},
    {"dpad-right", "d-pad right"},
    {"left-trigger", "LT"},
    {"right-trigger", "RT"},
}};

template <std::size_t N>
std::string_view inRun(const std::array<std::string_view, N>& run, int first, int code) {
    // With first at RT_KEY_A, a code two past it yields "C"; a code outside the run gives an empty
    // view, so keyName moves on.
    return code >= first && code < first + static_cast<int>(N) ? run[static_cast<std::size_t>(code - first)]
                                                               : std::string_view{};
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Lengths must match, as std::equal is given both ends; each char goes through unsigned
        // char so tolower never sees a negative value.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view keyName(int code) {
    // The runs are tried before the table, and the first non-empty name is returned.
    for (const auto run : {inRun(letters, RT_KEY_A, code), inRun(digits, RT_KEY_0, code),
                           inRun(functionKeys, RT_KEY_F1, code), inRun(keypadDigits, RT_KEY_NUMPAD_0, code)}) {
        if (!run.empty()) return run;
    }
    for (const auto& key : namedKeys) {
        if (key.code == code) return key.name;
    }
    // An empty view means the code has no name; callers treat it as unknown.
    return {};
}

std::optional<int> keyCode(std::string_view name) {
    // Every key has one name: the codes a name may stand for are few enough
    // to try them all.
    if (name.empty()) return std::nullopt;
    // Only codes 1 to 255 are tried, so a name whose code lies outside them is not found; the
    // lowest matching code is returned.
    for (int code = 1; code < 256; ++code) {
        if (sameIgnoringCase(keyName(code), name)) return code;
    }
    return std::nullopt;
}

std::string_view padName(int input) {
    // The table is ordered by pad input, so the input is its index; an input out of range gives an
    // empty name.
    return input >= 0 && input < padInputCount ? padNames[static_cast<std::size_t>(input)].settings
                                               : std::string_view{};
}

std::optional<int> padInput(std::string_view name) {
    for (int input = 0; input < padInputCount; ++input) {
        // Case is ignored, so "A" and "DPAD-UP" read as "a" and "dpad-up".
        if (sameIgnoringCase(padName(input), name)) return input;
    }
    return std::nullopt;
}

std::string_view padLabel(int input) {
    return input >= 0 && input < padInputCount ? padNames[static_cast<std::size_t>(input)].panel : std::string_view{};
}

// Empty for an unnamed code, which labelOf takes as no name and falls back to the code.
std::string usKeyLabel(int code) { return std::string(keyName(code)); }

}  // namespace controls
