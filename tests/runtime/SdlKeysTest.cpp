// The real module's keys under a virtual X server: a key's code names its
// place on the keyboard whatever the layout prints on it, its character
// comes from the layout, and its name (rt_key_label__3) is what the layout
// prints there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RuntimeModule.h"
#include "tests/support/x11/VirtualDisplay.h"
#include "tests/support/x11/XClient.h"
#include "tests/support/x11/Xdotool.h"

namespace {

using vyn::testing::KeyPrimitives;
using vyn::testing::Primitives;
using vyn::testing::RuntimeModule;
using vyn::testing::VirtualDisplay;
using vyn::testing::XClient;

// Both the main frame's title and what the French-layout test passes to x.find to locate the
// window before sending it keys with xdotool.
constexpr const char* windowTitle = "vyn runtime keys test";

// A function-local static, so the library is loaded on the first call and then shared by every
// test, every Window and labelOf for the rest of the process.
const RuntimeModule& sdlModule() {
    static const RuntimeModule module(std::string(VYN_BIN_DIR) + "/libgfxrt.so");
    return module;
}

// Reads code's name into a 32-byte buffer and checks that the returned length is the name's byte
// count without the terminator, e.g. 5 for "Shift"; since the French test shows the return is the
// full length even when nothing fits, a name over 31 bytes fails this check.
std::string labelOf(int code) {
    char out[32];
    const int length = KeyPrimitives(sdlModule()).label(code, out, sizeof out);
    EXPECT_EQ(length, static_cast<int>(std::string(out).size())) << "code " << code;
    return out;
}

// A main frame on the display whose handler gets every key event and, on
// each poll, a turn of the test's own (which returns false once it is done).
struct Window {
    // Built over the shared module; every call the window makes goes through it.
    const Primitives rt{sdlModule()};
    // Null until on_frame runs; on() needs it for setNextWake, and events reach on() only after
    // the handler is set on this stage.
    rt_node* stage = nullptr;
    // Key-down and key-up events in the order the handler received them; events of other types are
    // not kept.
    std::vector<rt_event> keys;
    // Called on each poll; returning false ends the loop. It runs before the increment of polls,
    // so its first call sees 0.
    std::function<bool(Window&)> onPoll;
    // Counts only polls after which onPoll returned true, because the increment sits after the
    // short-circuiting ||.
    int polls = 0;
    // True only when the loop was closed by the 1000-poll bound rather than by onPoll.
    bool gaveUp = false;
    // Passes this as the context, so a Window must not be copied or moved once the frame has the
    // handler.
    rt_stage_handler handler{[](void* c, rt_event* event) { static_cast<Window*>(c)->on(*event); }, this};

    void run() {
        rt_main_frame_args args{};
        // The stage comes from the frame, so the handler is installed here, with the frame's own
        // 160 by 120 size.
        args.on_frame.fn = [](void* context, rt_main_frame* frame) {
            auto* w = static_cast<Window*>(context);
            w->stage = w->rt.getFrameStage(frame);
            w->rt.setStageHandler(w->stage, &w->handler, 160, 120);
        };
        args.on_frame.context = this;
        args.width = 160;
        args.height = 120;
        args.title = windowTitle;
        // The tests read keys, polls and gaveUp after this returns, that is after on() has called
        // close.
        rt.createMainFrame(&args);
    }

    void on(const rt_event& event) {
        if (event.type == RT_EVENT_KEY_DOWN || event.type == RT_EVENT_KEY_UP) {
            keys.push_back(event);
        }
        // Set for every event, before the poll check, so a poll comes about every 10 ms whatever
        // arrived, keeping the loop turning while the test waits for pushed or injected keys.
        rt.setNextWake(stage, 0.01);
        if (event.type != RT_EVENT_POLL) {
            return;
        }
        // A bound on the number of polls, not on time: about 10 s at 100
        // polls a second.
        if (!onPoll(*this) || ++polls > 1000) {
            // If onPoll returned false, polls was not incremented and stays at most 1000, so this
            // is false; on the 1001st poll that returned true, polls reaches 1001 and this is
            // true.
            gaveUp = polls > 1000;
            rt.close();
        }
    }
};

// Builds an SDL key event as the platform would deliver it: place is the scancode, key the keycode
// the layout gives that place, and state follows type; every other field stays zero.
SDL_Event keyEvent(SDL_Scancode place, SDL_Keycode key, Uint16 modifiers, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = place;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

TEST(SdlKeys, EachPlaceHasTheCodeOfTheUsKeyThereAndTypesWhatTheLayoutGivesIt) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    // Set before the module opens its window so that SDL connects to the virtual server; the third
    // argument overwrites any DISPLAY already set.
    ASSERT_EQ(setenv("DISPLAY", display.name().c_str(), 1), 0);

    // Each row is a pushed key and what the module must make of it. For the row with Q's place,
    // key 'a' and left shift, value must be 'Q', code and char_code 'A', and flags
    // RT_EF_SHIFT_DOWN.
    const struct {
        SDL_Scancode place;
        SDL_Keycode key;  // what the layout gives the place
        Uint16 modifiers;
        // Expected rt_event.value: the code of the place, or 0 for a place without one.
        int code;
        // Expected rt_event.code and char_code alike; 0 where the module reports no character, as
        // for arrows, F keys, keypad operators and ù.
        int typed;
        // Expected flags: the modifier bits plus RT_EF_LOCATION_RIGHT for the right key of a pair;
        // caps lock sets none though it changes the character, and AltGr sets no alt bit.
        int flags;
    } cases[] = {
        // Letters and punctuation where a French layout moves them.
        {SDL_SCANCODE_W, 'z', 0, RT_KEY_W, 'z', 0},
        {SDL_SCANCODE_Z, 'w', 0, RT_KEY_Z, 'w', 0},
        {SDL_SCANCODE_Q, 'a', KMOD_LSHIFT, 'Q', 'A', RT_EF_SHIFT_DOWN},
        {SDL_SCANCODE_A, 'q', 0, RT_KEY_A, 'q', 0},
        {SDL_SCANCODE_M, ',', 0, RT_KEY_M, ',', 0},
        {SDL_SCANCODE_SEMICOLON, 'm', 0, RT_KEY_SEMICOLON, 'm', 0},
        {SDL_SCANCODE_1, '&', 0, RT_KEY_0 + 1, '&', 0},
        {SDL_SCANCODE_APOSTROPHE, 0xF9, 0, RT_KEY_QUOTE, 0, 0},  // ù: no character code of the contract's
        // A US layout.
        {SDL_SCANCODE_A, 'a', KMOD_CAPS, RT_KEY_A, 'A', 0},
        {SDL_SCANCODE_0, '0', 0, RT_KEY_0, '0', 0},
        {SDL_SCANCODE_9, '9', KMOD_RSHIFT, RT_KEY_0 + 9, '(', RT_EF_SHIFT_DOWN},
        {SDL_SCANCODE_MINUS, '-', 0, RT_KEY_MINUS, '-', 0},
        {SDL_SCANCODE_EQUALS, '=', 0, RT_KEY_EQUAL, '=', 0},
        {SDL_SCANCODE_LEFTBRACKET, '[', 0, RT_KEY_LEFT_BRACKET, '[', 0},
        {SDL_SCANCODE_RIGHTBRACKET, ']', 0, RT_KEY_RIGHT_BRACKET, ']', 0},
        {SDL_SCANCODE_BACKSLASH, '\\', 0, RT_KEY_BACKSLASH, '\\', 0},
        {SDL_SCANCODE_NONUSHASH, '\\', 0, RT_KEY_BACKSLASH, '\\', 0},
        {SDL_SCANCODE_SEMICOLON, ';', 0, RT_KEY_SEMICOLON, ';', 0},
        {SDL_SCANCODE_APOSTROPHE, '\'', 0, RT_KEY_QUOTE, '\'', 0},
        {SDL_SCANCODE_GRAVE, '`', 0, RT_KEY_BACKQUOTE, '`', 0},
        {SDL_SCANCODE_COMMA, ',', 0, RT_KEY_COMMA, ',', 0},
        {SDL_SCANCODE_PERIOD, '.', 0, RT_KEY_PERIOD, '.', 0},
        {SDL_SCANCODE_SLASH, '/', KMOD_LSHIFT, RT_KEY_SLASH, '?', RT_EF_SHIFT_DOWN},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, RT_KEY_ENTER, 13, 0},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, RT_KEY_ESCAPE, 27, 0},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, RT_KEY_BACKSPACE, 8, 0},
        {SDL_SCANCODE_TAB, SDLK_TAB, 0, RT_KEY_TAB, 9, 0},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, RT_KEY_SPACE, ' ', 0},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, RT_KEY_DELETE, 127, 0},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, 0, RT_KEY_INSERT, 0, 0},
        {SDL_SCANCODE_HOME, SDLK_HOME, 0, RT_KEY_HOME, 0, 0},
        {SDL_SCANCODE_END, SDLK_END, 0, RT_KEY_END, 0, 0},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, RT_KEY_PAGE_UP, 0, 0},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, RT_KEY_PAGE_DOWN, 0, 0},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, RT_KEY_LEFT, 0, 0},
        {SDL_SCANCODE_UP, SDLK_UP, 0, RT_KEY_UP, 0, 0},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, RT_KEY_RIGHT, 0, 0},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, RT_KEY_DOWN, 0, 0},
        {SDL_SCANCODE_F1, SDLK_F1, 0, RT_KEY_F1, 0, 0},
        {SDL_SCANCODE_F11, SDLK_F11, 0, RT_KEY_F1 + 10, 0, 0},
        {SDL_SCANCODE_F12, SDLK_F12, 0, RT_KEY_F1 + 11, 0, 0},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 0, RT_KEY_NUMPAD_0, '0', 0},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, 0, RT_KEY_NUMPAD_0 + 1, '1', 0},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, 0, RT_KEY_NUMPAD_0 + 9, '9', 0},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, RT_KEY_ENTER, 13, 0},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0, RT_KEY_NUMPAD_ADD, 0, 0},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, RT_KEY_NUMPAD_SUBTRACT, 0, 0},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, RT_KEY_NUMPAD_MULTIPLY, 0, 0},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0, RT_KEY_NUMPAD_DIVIDE, 0, 0},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, RT_KEY_NUMPAD_DECIMAL, 0, 0},
        {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0, RT_KEY_NUM_LOCK, 0, 0},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0, RT_KEY_CAPS_LOCK, 0, 0},
        {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0, RT_KEY_SCROLL_LOCK, 0, 0},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0, RT_KEY_PAUSE, 0, 0},
        // Modifiers; the right-hand one of a pair by its place, AltGr too.
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, RT_KEY_SHIFT, 0, RT_EF_SHIFT_DOWN},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, RT_KEY_SHIFT, 0, RT_EF_SHIFT_DOWN | RT_EF_LOCATION_RIGHT},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, RT_KEY_CONTROL, 0, RT_EF_CTRL_DOWN},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, RT_KEY_CONTROL, 0, RT_EF_CTRL_DOWN | RT_EF_LOCATION_RIGHT},
        {SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, RT_KEY_ALT, 0, RT_EF_ALT_DOWN},
        {SDL_SCANCODE_RALT, SDLK_MODE, KMOD_MODE, RT_KEY_ALT, 0, RT_EF_LOCATION_RIGHT},
        {SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI, RT_KEY_COMMAND, 0, RT_EF_COMMAND_DOWN},
        {SDL_SCANCODE_RGUI, SDLK_RGUI, KMOD_RGUI, RT_KEY_COMMAND, 0, RT_EF_COMMAND_DOWN | RT_EF_LOCATION_RIGHT},
        // Places without a code: the character still comes through.
        {SDL_SCANCODE_NONUSBACKSLASH, '<', 0, 0, '<', 0},
        {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, 0, 0, 0},
    };

    Window window;
    // Pushes every row on the first poll only, since polls is still 0 then; the loop then turns
    // until all rows and the key-up have come back.
    window.onPoll = [&](Window& w) {
        if (w.polls == 0) {
            for (const auto& c : cases) {
                SDL_Event event = keyEvent(c.place, c.key, c.modifiers);
                SDL_PushEvent(&event);
            }
            // Pushed last, so it is the last event heard; it checks that a key-up keeps its
            // place's code and its character.
            SDL_Event up = keyEvent(SDL_SCANCODE_W, 'z', 0, SDL_KEYUP);
            SDL_PushEvent(&up);
        }
        // One event per row plus the key-up; any fewer keeps the loop polling until the bound.
        return w.keys.size() < std::size(cases) + 1;
    };
    window.run();

    // False means every event came back within the bound, rather than the loop giving up.
    EXPECT_FALSE(window.gaveUp);
    // Asserted so that the indexing below stays within keys.
    ASSERT_EQ(window.keys.size(), std::size(cases) + 1);
    // Events come back in the order they were pushed, so keys[i] answers cases[i].
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const rt_event& got = window.keys[i];
        // Names the place in any failure, since several rows share a key or a code.
        SCOPED_TRACE(SDL_GetScancodeName(c.place));
        EXPECT_EQ(got.type, RT_EVENT_KEY_DOWN);
        EXPECT_EQ(got.down, 1);
        EXPECT_EQ(got.value, c.code);
        EXPECT_EQ(got.code, c.typed);
        // The module must put the same value in code and char_code.
        EXPECT_EQ(got.char_code, c.typed);
        EXPECT_EQ(got.flags, c.flags);
        // Every code the module sends has a name.
        if (c.code != 0) {
            // labelOf also checks the length the module returns.
            EXPECT_NE(labelOf(c.code), "");
        }
    }
    // The extra event after the rows.
    const rt_event& up = window.keys.back();
    EXPECT_EQ(up.type, RT_EVENT_KEY_UP);
    EXPECT_EQ(up.down, 0);
    EXPECT_EQ(up.value, RT_KEY_W);
    EXPECT_EQ(up.code, 'z');
}

TEST(SdlKeyLabels, AreWhatAUsLayoutPrintsLettersUpperCase) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    ASSERT_EQ(setenv("DISPLAY", display.name().c_str(), 1), 0);

    const struct {
        int code;
        const char* name;
    } cases[] = {
        {RT_KEY_W, "W"},
        {RT_KEY_A, "A"},
        {'Q', "Q"},
        {RT_KEY_0 + 1, "1"},
        {RT_KEY_SEMICOLON, ";"},
        {RT_KEY_QUOTE, "'"},
        {RT_KEY_BACKSLASH, "\\"},
        {RT_KEY_SHIFT, "Shift"},
        {RT_KEY_ESCAPE, "Esc"},
        {RT_KEY_SPACE, "Space"},
        {RT_KEY_F1 + 4, "F5"},
        {RT_KEY_NUMPAD_0 + 1, "Keypad 1"},
        {0, ""},
    };
    std::vector<std::string> names;
    Window window;
    // Returns false on the first poll, so the names are read once, while the window is open, and
    // the loop closes at once.
    window.onPoll = [&](Window&) {
        // Code 0 is among the rows and must be named with the empty string.
        for (const auto& c : cases) names.push_back(labelOf(c.code));
        return false;
    };
    window.run();

    // Fails if the loop closed before any poll.
    ASSERT_EQ(names.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(names[i], cases[i].name) << "code " << cases[i].code;
    }
}

TEST(SdlKeys, OnAFrenchLayoutKeepTheirPlacesAndAreNamedByWhatItPrints) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    ASSERT_EQ(setenv("DISPLAY", display.name().c_str(), 1), 0);
    // The server keeps a layout only while some client is connected.
    XClient x(display.name());
    // x must stay connected for the rest of the test so that the server keeps the layout set
    // below.
    ASSERT_TRUE(x.ok());
    // Switches the server to a French layout before the window opens; setxkbmap must exit with 0.
    ASSERT_EQ(std::system(("setxkbmap -display " + display.name() + " fr").c_str()), 0);

    const struct {
        int code;
        const char* name;
    } cases[] = {
        {RT_KEY_W, "Z"},
        {RT_KEY_Z, "W"},
        {RT_KEY_A, "Q"},
        {'Q', "A"},
        {RT_KEY_SEMICOLON, "M"},
        {RT_KEY_M, ","},
        {RT_KEY_SLASH, "!"},
        {RT_KEY_QUOTE, "\u00D9"},      // Ù, upper-case too
        {RT_KEY_BACKQUOTE, "\u00B2"},  // ²
        {RT_KEY_SHIFT, "Shift"},
        {RT_KEY_NUMPAD_0 + 1, "Keypad 1"},
    };
    std::vector<std::string> names;
    // Filled with 'x' so the checks below see which bytes label wrote: with a 2-byte limit only
    // cut[0] gets a terminator and cut[1] stays 'x'.
    char cut[3] = {'x', 'x', 'x'};
    int cutLength = 0;
    Window window;
    XClient::WindowId shown = 0;
    // Names are read on the first poll only, while names is empty; the window is sought on each
    // poll until found, then keys are sent once.
    window.onPoll = [&](Window& w) {
        if (names.empty()) {
            for (const auto& c : cases) names.push_back(labelOf(c.code));
            // No room for both bytes of Ù: none of it.
            cutLength = KeyPrimitives(sdlModule()).label(RT_KEY_QUOTE, cut, 2);
        }
        // Assigning inside the test means x.find runs only while shown is 0, and xdotool runs
        // exactly once, on the poll that finds the window.
        if (shown == 0 && (shown = x.find(windowTitle)) != 0) {
            // The keys printing W and Z, as a French keyboard sends them.
            vyn::testing::xdotool(display.name(), shown, "key w z");
        }
        // xdotool presses and releases each key, so four events: w down and up, then z down and
        // up.
        return w.keys.size() < 4;
    };
    window.run();

    ASSERT_EQ(names.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(names[i], cases[i].name) << "code " << cases[i].code;
    }
    // The full byte length of Ù in UTF-8 is returned though it was not written.
    EXPECT_EQ(cutLength, 2);
    EXPECT_EQ(cut[0], '\0');
    EXPECT_EQ(cut[1], 'x');

    EXPECT_FALSE(window.gaveUp);
    ASSERT_EQ(window.keys.size(), 4u);
    EXPECT_EQ(window.keys[0].type, RT_EVENT_KEY_DOWN);
    EXPECT_EQ(window.keys[0].value, RT_KEY_Z);  // W is printed in the US Z's place
    EXPECT_EQ(window.keys[0].code, 'w');
    EXPECT_EQ(window.keys[2].type, RT_EVENT_KEY_DOWN);
    // The key printing Z sits where a US keyboard has W.
    EXPECT_EQ(window.keys[2].value, RT_KEY_W);
    EXPECT_EQ(window.keys[2].code, 'z');
}

}  // namespace
