// The lines that name the keys: today's words with the defaults on a US
// layout, and the bound keys as the player's layout prints them.
#include <gtest/gtest.h>

#include <string>

#include "controls/Hints.h"

namespace {

using controls::Action;
using controls::Bindings;

// A default KeyLabel and one that names nothing give the same text, so an empty label falls back
// to the US names.
TEST(ControlsHints, TheDefaultsOnAUsLayoutReadAsEver) {
    for (const controls::KeyLabel& label : {controls::KeyLabel{}, controls::KeyLabel([](int) { return ""; })}) {
        EXPECT_EQ(controls::playHint(Bindings(), label), "A D run    W jump    Shift rewind    Esc pause    R restart");
        EXPECT_EQ(controls::gameOverHint(Bindings(), label), "R restart    Esc pause");
        EXPECT_EQ(controls::hudControlsLine(Bindings(), label), "controls: a w d");
    }
}

TEST(ControlsHints, TheFirstBoundKeyAsTheLayoutNamesIt) {
    Bindings bindings;
    bindings.setKeys(Action::jump, {RT_KEY_A + 10, RT_KEY_SPACE});
    bindings.setKeys(Action::restart, {RT_KEY_F1});
    // Only the first key bound to jump is named, so K shows and Space does not. The HUD line is
    // lower case, the play hint upper case.
    EXPECT_EQ(controls::hudControlsLine(bindings, {}), "controls: a k d");
    EXPECT_EQ(controls::playHint(bindings, {}), "A D run    K jump    Shift rewind    Esc pause    F1 restart");

    // A French layout prints Q where A is, Z where W is; it has no name for F1.
    const controls::KeyLabel french = [](int code) -> std::string {
        if (code == RT_KEY_A) return "Q";
        if (code == RT_KEY_W) return "Z";
        // All codes except A, W and F1 use the US names. F1's empty name falls back to "F1", as
        // the game-over hint shows.
        return code == RT_KEY_F1 ? "" : controls::labelOf(code, {});
    };
    EXPECT_EQ(controls::hudControlsLine(Bindings(), french), "controls: q z d");
    EXPECT_EQ(controls::gameOverHint(bindings, french), "F1 restart    Esc pause");
    // A code with no name at all prints as "key" and its number.
    EXPECT_EQ(controls::labelOf(0, french), "key 0");
}

TEST(ControlsHints, ARowOfTheControlsPanelNamesKeysThenPadButtons) {
    Bindings bindings;
    // Keys come first, then pad inputs. Face buttons get a "pad" prefix, while the d-pad,
    // shoulders and triggers do not.
    EXPECT_EQ(controls::bindingsText(bindings, Action::jump, {}), "Jump / up: W, pad A, d-pad up");
    EXPECT_EQ(controls::bindingsText(bindings, Action::rewind, {}), "Rewind: Shift, LB, RB, LT, RT");
    bindings.setKeys(Action::pause, {RT_KEY_A + 16});
    bindings.setPad(Action::restart, {RT_PAD_BUTTON_A});
    // This label names only the pause key; for every other code it returns "", so those fall back
    // to US names (restart stays "R").
    const controls::KeyLabel french = [](int code) -> std::string { return code == RT_KEY_A + 16 ? "A" : ""; };
    EXPECT_EQ(controls::bindingsText(bindings, Action::pause, french), "Pause: A, pad Start");
    // Restart now shares pad A with jump, so both rows add "(used twice)".
    EXPECT_EQ(controls::bindingsText(bindings, Action::restart, french), "Restart: R, pad A (used twice)");
    EXPECT_EQ(controls::bindingsText(bindings, Action::jump, french), "Jump / up: W, pad A, d-pad up (used twice)");
}

}  // namespace
