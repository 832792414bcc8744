// The headless module names keys as a US keyboard prints them, and answers
// within the caller's buffer, however small.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RuntimeModule.h"

namespace {

using vyn::testing::KeyPrimitives;
using vyn::testing::RuntimeModule;

// The module and its one primitive are function-local statics, so they are built on the first call
// and reused by every later call and test. A load or lookup failure throws from that first call.
const KeyPrimitives& keys() {
    static const RuntimeModule module(std::string(VYN_BIN_DIR) + "/headless/libgfxrt.so");
    static const KeyPrimitives primitives(module);
    return primitives;
}

// The buffer holds only 'x' and no 0, so the strlen check below is meaningful only if label wrote
// its own terminator inside the 64 bytes.
std::string labelOf(int code) {
    char out[64];
    std::memset(out, 'x', sizeof out);
    const int length = keys().label(code, out, sizeof out);
    // Each name here fits in 64 bytes, so the returned length must equal what was written. For a
    // code no key has, that is 0 with an empty string.
    EXPECT_EQ(length, static_cast<int>(std::strlen(out))) << "code " << code;
    return out;
}

// RT_KEY_0 + 7, RT_KEY_F1 + 11 and RT_KEY_NUMPAD_0 + 9 assume the digits, the function keys and
// the keypad digits each have consecutive codes.
TEST(HeadlessKeyLabels, NamesEachKeyAsAUsKeyboardPrintsIt) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {RT_KEY_W, "W"},
        {RT_KEY_A, "A"},
        {RT_KEY_Z, "Z"},
        {RT_KEY_0, "0"},
        {RT_KEY_0 + 7, "7"},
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
        {RT_KEY_SHIFT, "Shift"},
        {RT_KEY_CONTROL, "Ctrl"},
        {RT_KEY_ALT, "Alt"},
        {RT_KEY_COMMAND, "Super"},
        {RT_KEY_ESCAPE, "Esc"},
        {RT_KEY_ENTER, "Enter"},
        {RT_KEY_SPACE, "Space"},
        {RT_KEY_TAB, "Tab"},
        {RT_KEY_BACKSPACE, "Backspace"},
        {RT_KEY_CAPS_LOCK, "Caps Lock"},
        {RT_KEY_LEFT, "Left"},
        {RT_KEY_UP, "Up"},
        {RT_KEY_RIGHT, "Right"},
        {RT_KEY_DOWN, "Down"},
        {RT_KEY_HOME, "Home"},
        {RT_KEY_END, "End"},
        {RT_KEY_PAGE_UP, "Page Up"},
        {RT_KEY_PAGE_DOWN, "Page Down"},
        {RT_KEY_INSERT, "Insert"},
        {RT_KEY_DELETE, "Delete"},
        {RT_KEY_PAUSE, "Pause"},
        {RT_KEY_NUM_LOCK, "Num Lock"},
        {RT_KEY_SCROLL_LOCK, "Scroll Lock"},
        {RT_KEY_F1, "F1"},
        {RT_KEY_F1 + 11, "F12"},
        {RT_KEY_NUMPAD_0, "Keypad 0"},
        {RT_KEY_NUMPAD_0 + 9, "Keypad 9"},
        {RT_KEY_NUMPAD_ADD, "Keypad +"},
        {RT_KEY_NUMPAD_DECIMAL, "Keypad ."},
        // Codes no key has.
        {0, ""},
        {14, ""},
        {RT_KEY_F1 + 12, ""},
        {255, ""},
        {-1, ""},
    };
    // labelOf also checks the returned length against the string, so each case tests both the text
    // and the count.
    for (const auto& c : cases) {
        EXPECT_EQ(labelOf(c.code), c.name) << "code " << c.code;
    }
}

// label returns the whole name's length, 9 for "Page Down", whatever the size. It writes at most
// size - 1 characters and then a 0. With size 9 it writes "Page Dow" and puts the 0 at out[8].
TEST(HeadlessKeyLabels, ANameLongerThanTheBufferIsCutAndItsWholeLengthReturned) {
    const struct {
        int size;
        const char* written;
    } cases[] = {
        {10, "Page Down"},  // just fits
        {9, "Page Dow"},
        {2, "P"},
        {1, ""},
    };
    for (const auto& c : cases) {
        // At 16 bytes the buffer is larger than the biggest size, 10, so out[c.size] is always
        // inside it.
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(keys().label(RT_KEY_PAGE_DOWN, out, c.size), 9) << "size " << c.size;
        EXPECT_STREQ(out, c.written) << "size " << c.size;
        // The byte at index size still holding 'x' shows nothing was written past the given size.
        EXPECT_EQ(out[c.size], 'x') << "written past size " << c.size;
    }
    // No room at all: nothing is written, not even the terminating 0.
    char untouched[4] = {'x', 'x', 'x', '\0'};
    // A size of 0 or below still returns the full length, 5 for "Shift", and leaves the buffer as
    // it was.
    EXPECT_EQ(keys().label(RT_KEY_SHIFT, untouched, 0), 5);
    EXPECT_EQ(keys().label(RT_KEY_SHIFT, untouched, -3), 5);
    EXPECT_STREQ(untouched, "xxx");
    // A null buffer with a positive size still returns the length, so a caller can ask for the
    // size before allocating.
    EXPECT_EQ(keys().label(RT_KEY_SHIFT, nullptr, 16), 5);
}

}  // namespace
