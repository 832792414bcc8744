// The native events of keys and pads as the game receives them: through the
// bindings in play, as menu moves in a menu, each game key down once however
// many sources hold it, and the next press kept for the Controls panel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/KeyNames.h"
#include "controls/Translator.h"

namespace {

using controls::Action;
using controls::Bindings;
using controls::Captured;
using controls::Translator;
namespace keys = game::keys;

// The pad id that button, axis and removed use unless told another.
constexpr int pad = 7;

// Builds a key record shaped like a native one. Its character comes from rt_key_char with the
// shift flag, and the fixed id 3 lets tests check that a translation keeps the id.
rt_event key(bool down, int code, int flags = 0) {
    rt_event event{};
    event.type = down ? RT_EVENT_KEY_DOWN : RT_EVENT_KEY_UP;
    event.value = code;
    event.code = rt_key_char(code, (flags & RT_EF_SHIFT_DOWN) != 0, 0);
    event.char_code = event.code;
    event.flags = flags;
    event.down = down ? 1 : 0;
    event.id = 3;
    return event;
}

// A pad button record: value is the input, code is the pad's id.
rt_event button(bool down, int input, int padId = pad) {
    rt_event event{};
    event.type = down ? RT_EVENT_PAD_BUTTON_DOWN : RT_EVENT_PAD_BUTTON_UP;
    event.value = input;
    event.code = padId;
    event.down = down ? 1 : 0;
    event.id = 3;
    return event;
}

// A stick or trigger record; its position travels in x.
rt_event axis(int which, int position) {
    rt_event event{};
    event.type = RT_EVENT_PAD_AXIS;
    event.value = which;
    event.code = pad;
    event.x = position;
    event.id = 3;
    return event;
}

rt_event removed(int padId = pad) {
    rt_event event{};
    event.type = RT_EVENT_PAD_REMOVED;
    event.code = padId;
    event.id = 3;
    return event;
}

// A key event as a short line: "down W", "up Esc", "down W repeat".
std::string describe(const rt_event& event) {
    std::string text = event.type == RT_EVENT_KEY_DOWN ? "down " : event.type == RT_EVENT_KEY_UP ? "up " : "other ";
    text += controls::usKeyLabel(event.value);
    if ((event.flags & RT_EF_REPEAT) != 0) text += " repeat";
    return text;
}

// `feed` returns the lines of one call only, while `out` keeps every raw record across calls until
// a test clears it.
struct Feed {
    Translator translator;
    std::vector<rt_event> out;

    std::vector<std::string> feed(const std::vector<rt_event>& events) {
        std::vector<std::string> lines;
        for (const auto& event : events) {
            translator.translate(event, [&](const rt_event& e) {
                out.push_back(e);
                lines.push_back(describe(e));
            });
        }
        return lines;
    }
};

using Lines = std::vector<std::string>;

Bindings jumpOnK() {
    Bindings bindings;
    // RT_KEY_A plus the letter's offset gives K; the K and P constants below use the same sum.
    bindings.setKeys(Action::jump, {RT_KEY_A + ('K' - 'A')});
    return bindings;
}
constexpr int K = RT_KEY_A + ('K' - 'A');
constexpr int P = RT_KEY_A + ('P' - 'A');

TEST(ControlsTranslator, WithTheDefaultsEveryKeyEventGoesOnUnchanged) {
    // What a script replays and what the front end's own keys need: the
    // very record, flags and all.
    Feed run;
    for (int code : {keys::A, keys::D, keys::W, keys::S, keys::Shift, keys::Escape, keys::R, keys::Enter, keys::Up,
                     keys::Down, keys::F11, keys::M, keys::G, keys::O, keys::Space}) {
        for (bool menu : {false, true}) {
            run.translator.setMenu(menu);
            // Two releases in a row are fed, and the second, a release with no press before it,
            // must also pass unchanged.
            for (const rt_event& event : {key(true, code, RT_EF_SHIFT_DOWN), key(true, code, RT_EF_REPEAT),
                                          key(false, code), key(false, code)}) {
                run.out.clear();
                run.feed({event});
                ASSERT_EQ(run.out.size(), 1u) << code;
                // Byte-for-byte equality: with the default bindings, keys are passed on without
                // any field being rebuilt.
                EXPECT_EQ(std::memcmp(&run.out[0], &event, sizeof event), 0) << code;
            }
        }
    }
    // Other events pass; a pad's own never do.
    run.out.clear();
    rt_event poll{};
    poll.type = RT_EVENT_POLL;
    rt_event mouse{};
    mouse.type = RT_EVENT_MOUSE_DOWN;
    rt_event added{};
    added.type = RT_EVENT_PAD_ADDED;
    // Guide has no default action, so it yields nothing. Pad-added and axis records are used up,
    // leaving only poll and mouse.
    run.feed({poll, mouse, added, button(true, RT_PAD_BUTTON_GUIDE), axis(RT_PAD_AXIS_RIGHT_X, 30000)});
    ASSERT_EQ(run.out.size(), 2u);
    EXPECT_EQ(run.out[0].type, RT_EVENT_POLL);
    EXPECT_EQ(run.out[1].type, RT_EVENT_MOUSE_DOWN);
}

TEST(ControlsTranslator, InPlayAKeyBecomesItsActionsGameKeys) {
    struct Case {
        const char* name;
        Bindings bindings;
        std::vector<rt_event> in;
        Lines out;
    };
    Bindings wIsDown = jumpOnK();
    wIsDown.setKeys(Action::down, {keys::W});
    Bindings spaceTwice;
    spaceTwice.setKeys(Action::jump, {keys::Space});
    spaceTwice.setKeys(Action::rewind, {keys::Space, keys::Shift});
    Bindings pauseOnP;
    pauseOnP.setKeys(Action::pause, {P});
    // Moving an action silences its old game key and sends its game key from the new one. A key
    // bound to two actions sends both game keys, in action order.
    const Case cases[] = {
        {"the bound key",
         jumpOnK(),
         {key(true, K), key(true, K, RT_EF_REPEAT), key(false, K)},
         {"down W", "down W repeat", "up W"}},
        {"the game key it left is silent", jumpOnK(), {key(true, keys::W), key(false, keys::W)}, {}},
        {"others go on",
         jumpOnK(),
         {key(true, keys::Enter), key(false, keys::Up), key(true, keys::M)},
         {"down Enter", "up Up", "down M"}},
        {"a game key on another action",
         wIsDown,
         {key(true, keys::W), key(false, keys::W), key(true, keys::S)},
         {"down S", "up S"}},
        {"a key of two actions",
         spaceTwice,
         {key(true, keys::Space), key(false, keys::Space)},
         {"down W", "down Shift", "up W", "up Shift"}},
        {"pause moved", pauseOnP, {key(true, keys::Escape), key(true, P), key(false, P)}, {"down Esc", "up Esc"}},
    };
    for (const auto& c : cases) {
        // A fresh translator per case, so no held key carries over.
        Feed run{Translator(c.bindings), {}};
        EXPECT_EQ(run.feed(c.in), c.out) << c.name;
    }
}

TEST(ControlsTranslator, AKeyTranslatedReportsTheCharacterOfTheGameKeyAndKeepsItsFlags) {
    Feed run{Translator(jumpOnK()), {}};
    const rt_event in = key(true, K, RT_EF_SHIFT_DOWN | RT_EF_REPEAT);
    // The first press is unshifted and gives 'w'. The second is shifted, so the translated record
    // reports 'W' but keeps the source's flags and id.
    run.feed({key(true, K), in});
    ASSERT_EQ(run.out.size(), 2u);
    const rt_event& out = run.out[1];
    EXPECT_EQ(out.value, keys::W);
    EXPECT_EQ(out.code, 'W');
    EXPECT_EQ(out.char_code, 'W');
    EXPECT_EQ(out.flags, in.flags);
    EXPECT_EQ(out.id, in.id);
    EXPECT_EQ(run.out[0].code, 'w');
}

TEST(ControlsTranslator, PadButtonsInPlayAndInAMenu) {
    struct Case {
        int input;
        const char* play;  // its game key's press, or "" for none
        const char* menu;
    };
    // Each button is pressed twice and then released: the second down is absorbed, so a press
    // gives one down and one up. An empty name means the button does nothing in that mode.
    const Case cases[] = {
        {RT_PAD_BUTTON_A, "W", "Enter"},
        {RT_PAD_BUTTON_B, "", "Esc"},
        {RT_PAD_BUTTON_X, "", ""},
        {RT_PAD_BUTTON_DPAD_UP, "W", "Up"},
        {RT_PAD_BUTTON_DPAD_DOWN, "S", "Down"},
        {RT_PAD_BUTTON_DPAD_LEFT, "A", "Left"},
        {RT_PAD_BUTTON_DPAD_RIGHT, "D", "Right"},
        {RT_PAD_BUTTON_LEFT_SHOULDER, "Shift", ""},
        {RT_PAD_BUTTON_RIGHT_SHOULDER, "Shift", ""},
        {RT_PAD_BUTTON_START, "Esc", "Esc"},
        {RT_PAD_BUTTON_BACK, "R", "R"},
    };
    for (const auto& c : cases) {
        for (bool menu : {false, true}) {
            Feed run;
            run.translator.setMenu(menu);
            const std::string name = menu ? c.menu : c.play;
            const Lines expected = name.empty() ? Lines{} : Lines{"down " + name, "up " + name};
            EXPECT_EQ(run.feed({button(true, c.input), button(true, c.input), button(false, c.input)}), expected)
                << controls::padName(c.input) << (menu ? " in a menu" : " in play");
        }
    }
}

TEST(ControlsTranslator, TheStickRunsPastItsDeadZoneAndADiagonalHoldsTwoKeys) {
    struct Case {
        const char* name;
        std::vector<rt_event> in;
        Lines out;
    };
    // 8000 lies inside the dead zone and 8001 past it. Further tilt adds nothing. Crossing from
    // right to left releases D before pressing A, and a negative Y is up.
    const Case cases[] = {
        {"inside the dead zone", {axis(RT_PAD_AXIS_LEFT_X, 8000), axis(RT_PAD_AXIS_LEFT_Y, -8000)}, {}},
        {"right, further, back",
         {axis(RT_PAD_AXIS_LEFT_X, 8001), axis(RT_PAD_AXIS_LEFT_X, 32767), axis(RT_PAD_AXIS_LEFT_X, 100)},
         {"down D", "up D"}},
        {"across to the left",
         {axis(RT_PAD_AXIS_LEFT_X, 20000), axis(RT_PAD_AXIS_LEFT_X, -32768)},
         {"down D", "up D", "down A"}},
        {"up and right", {axis(RT_PAD_AXIS_LEFT_X, 23000), axis(RT_PAD_AXIS_LEFT_Y, -23000)}, {"down D", "down W"}},
        {"down and left, then only down",
         {axis(RT_PAD_AXIS_LEFT_Y, 23000), axis(RT_PAD_AXIS_LEFT_X, -23000), axis(RT_PAD_AXIS_LEFT_X, 0)},
         {"down S", "down A", "up A"}},
        {"the right stick does nothing", {axis(RT_PAD_AXIS_RIGHT_X, 30000), axis(RT_PAD_AXIS_RIGHT_Y, -30000)}, {}},
    };
    for (const auto& c : cases) {
        Feed run;
        EXPECT_EQ(run.feed(c.in), c.out) << c.name;
    }
    // In a menu the stick moves through it.
    Feed menu;
    menu.translator.setMenu(true);
    // In a menu the stick sends arrow keys instead of game keys.
    EXPECT_EQ(
        menu.feed({axis(RT_PAD_AXIS_LEFT_Y, 30000), axis(RT_PAD_AXIS_LEFT_Y, 0), axis(RT_PAD_AXIS_LEFT_X, -30000)}),
        (Lines{"down Down", "up Down", "down Left"}));
}

TEST(ControlsTranslator, TriggersPressPastHalfAndRewindLikeTheShoulders) {
    Feed run;
    // Past half means above 16384. Both triggers hold Shift, so it goes down once and up only when
    // the right trigger falls to 10, after the left has let go.
    EXPECT_EQ(run.feed({axis(RT_PAD_AXIS_TRIGGER_LEFT, 16384), axis(RT_PAD_AXIS_TRIGGER_LEFT, 16385),
                        axis(RT_PAD_AXIS_TRIGGER_LEFT, 32767), axis(RT_PAD_AXIS_TRIGGER_RIGHT, 30000),
                        axis(RT_PAD_AXIS_TRIGGER_LEFT, 0), axis(RT_PAD_AXIS_TRIGGER_RIGHT, 10)}),
              (Lines{"down Shift", "up Shift"}));
}

TEST(ControlsTranslator, AGameKeyHeldTwiceGoesDownWithTheFirstAndUpWithTheLast) {
    struct Case {
        const char* name;
        std::vector<rt_event> in;
        Lines out;
    };
    // Each game key is counted by the sources that hold it: down on the first, up on the last,
    // whatever the mix of key, button and stick.
    const Case cases[] = {
        {"key then pad",
         {key(true, keys::W), button(true, RT_PAD_BUTTON_A), key(false, keys::W), button(false, RT_PAD_BUTTON_A)},
         {"down W", "up W"}},
        {"pad then key",
         {button(true, RT_PAD_BUTTON_DPAD_UP), key(true, keys::W), button(false, RT_PAD_BUTTON_DPAD_UP),
          key(false, keys::W)},
         {"down W", "up W"}},
        {"stick and d-pad",
         {axis(RT_PAD_AXIS_LEFT_X, -30000), button(true, RT_PAD_BUTTON_DPAD_LEFT), axis(RT_PAD_AXIS_LEFT_X, 0),
          button(false, RT_PAD_BUTTON_DPAD_LEFT)},
         {"down A", "up A"}},
        // A release that no press here went with: it goes on, unless the
        // key is held by another source.
        {"a lone release", {key(false, keys::W)}, {"up W"}},
        {"a lone release of a key held", {button(true, RT_PAD_BUTTON_A), key(false, keys::W)}, {"down W"}},
    };
    for (const auto& c : cases) {
        Feed run;
        EXPECT_EQ(run.feed(c.in), c.out) << c.name;
    }
}

TEST(ControlsTranslator, AWindowThatLosesTheFocusForgetsWhatIsHeld) {
    // The pad's release may never come: W must still go down by its key.
    Feed run;
    rt_event focusOut{};
    focusOut.type = RT_EVENT_DEACTIVATE;
    // After deactivation nothing is held, so the key's W goes down again and its up passes, while
    // the pad's late release finds nothing and sends nothing.
    EXPECT_EQ(run.feed({button(true, RT_PAD_BUTTON_A), focusOut, key(true, keys::W), key(false, keys::W),
                        button(false, RT_PAD_BUTTON_A)}),
              (Lines{"down W", "other ", "down W", "up W"}));
}

TEST(ControlsTranslator, InAMenuKeysGoOnButPauseAndRestartStillAct) {
    Bindings bindings = jumpOnK();
    bindings.setKeys(Action::pause, {P});
    bindings.setKeys(Action::restart, {keys::Space});
    Feed run{Translator(bindings), {}};
    run.translator.setMenu(true);
    Lines out;
    // Each key is pressed and released. In a menu K and W pass as themselves and Esc and R act
    // unchanged, while P and Space still act as pause and restart.
    for (int code : {K, keys::W, P, keys::Escape, keys::Space, keys::R}) {
        for (const auto& line : run.feed({key(true, code), key(false, code)})) out.push_back(line);
    }
    EXPECT_EQ(out, (Lines{"down K", "up K", "down W", "up W", "down Esc", "up Esc", "down Esc", "up Esc", "down R",
                          "up R", "down R", "up R"}));
}

TEST(ControlsTranslator, ASourceReleasesWhatItPressedWhateverChangedMeanwhile) {
    Feed run;
    run.translator.setMenu(true);
    // A chooses in the menu, which starts the game; its release is still Enter's.
    EXPECT_EQ(run.feed({button(true, RT_PAD_BUTTON_A)}), Lines{"down Enter"});
    run.translator.setMenu(false);
    // The release sends what its own press sent, even though the mode changed in between.
    EXPECT_EQ(run.feed({button(false, RT_PAD_BUTTON_A)}), Lines{"up Enter"});
    // K held while jump moves onto it: it releases the K it pressed.
    EXPECT_EQ(run.feed({key(true, K)}), Lines{"down K"});
    run.translator.setBindings(jumpOnK());
    EXPECT_EQ(run.feed({key(false, K)}), Lines{"up K"});
}

TEST(ControlsTranslator, APadPulledOutLetsGoAndInPlayPauses) {
    Feed play;
    // Removing the pad releases the D it held, and in play adds an Esc press and release. W stays
    // down because the other pad's A still holds it.
    EXPECT_EQ(play.feed({button(true, RT_PAD_BUTTON_DPAD_RIGHT), axis(RT_PAD_AXIS_LEFT_Y, -30000),
                         button(true, RT_PAD_BUTTON_A, pad + 1), removed()}),
              (Lines{"down D", "down W", "up D", "down Esc", "up Esc"}))
        << "the other pad's A still holds W";
    EXPECT_EQ(play.feed({button(false, RT_PAD_BUTTON_A, pad + 1)}), Lines{"up W"});
    // Its buttons start afresh when it comes back.
    EXPECT_EQ(play.feed({button(true, RT_PAD_BUTTON_DPAD_RIGHT)}), Lines{"down D"});

    Feed menu;
    menu.translator.setMenu(true);
    // In a menu removal only releases what the pad held; no Esc follows.
    EXPECT_EQ(menu.feed({button(true, RT_PAD_BUTTON_DPAD_DOWN), removed()}), (Lines{"down Down", "up Down"}));
}

TEST(ControlsTranslator, ACaptureTakesTheNextFreshPressAndItsRelease) {
    Feed run;
    run.translator.setMenu(true);
    std::vector<Captured> captured;
    const auto wait = [&] { run.translator.capture([&](const Captured& c) { captured.push_back(c); }); };

    // Enter chose the row: its repeat and release are not the answer.
    EXPECT_EQ(run.feed({key(true, keys::Enter)}), Lines{"down Enter"});
    wait();
    // Enter's repeat, a K repeat and the stick are not fresh presses and are swallowed, while
    // Enter's release goes on. The fresh K is captured, and its repeat and release are swallowed
    // too.
    EXPECT_EQ(run.feed({key(true, keys::Enter, RT_EF_REPEAT), key(false, keys::Enter), key(true, K, RT_EF_REPEAT),
                        axis(RT_PAD_AXIS_LEFT_Y, 30000), key(true, K), key(true, K, RT_EF_REPEAT), key(false, K)}),
              Lines{"up Enter"});
    EXPECT_EQ(captured, (std::vector<Captured>{{Captured::Kind::key, K}}));
    // One capture takes one press, then stops by itself.
    EXPECT_FALSE(run.translator.capturing());

    wait();
    // The stick's return gives nothing, because its earlier tilt was swallowed during the capture
    // and never held Down.
    EXPECT_EQ(run.feed({axis(RT_PAD_AXIS_LEFT_Y, 0), button(true, RT_PAD_BUTTON_Y), button(false, RT_PAD_BUTTON_Y)}),
              Lines{});
    wait();
    // A trigger is captured as the trigger's own input, not as the Shift it sends in play.
    EXPECT_EQ(run.feed({axis(RT_PAD_AXIS_TRIGGER_RIGHT, 30000), axis(RT_PAD_AXIS_TRIGGER_RIGHT, 0)}), Lines{});
    EXPECT_EQ(captured, (std::vector<Captured>{{Captured::Kind::key, K},
                                               {Captured::Kind::pad, RT_PAD_BUTTON_Y},
                                               {Captured::Kind::pad, controls::padRightTrigger}}));

    // Cancelled: keys act again.
    wait();
    run.translator.cancelCapture();
    EXPECT_EQ(run.feed({key(true, keys::Escape)}), Lines{"down Esc"});
}

}  // namespace
