// The bindings as the settings file keeps them: what is written reads back,
// and what cannot be read keeps the action's defaults with one warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Bindings.h"
#include "controls/KeyNames.h"

namespace {

using controls::Action;
using controls::Bindings;
using nlohmann::json;
namespace keys = game::keys;

// Tries every code from 0 to 255. Each code with a non-empty name must parse back to that same
// code, and the named ones are counted.
TEST(ControlsKeyNames, EveryNameReadsBackAsItsCode) {
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        const auto name = controls::keyName(code);
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(controls::keyCode(name), code) << name;
    }
    // 26 + 10 + 12 + 10 + 39 = 97 named codes in all.
    EXPECT_EQ(named, 26 + 10 + 12 + 10 + 39) << "letters, digits, F1-F12, the keypad's digits and the others";
    // Parsing ignores case, so "esc" and "f11" parse like their written names.
    EXPECT_EQ(controls::keyCode("esc"), keys::Escape) << "any case";
    EXPECT_EQ(controls::keyCode("f11"), keys::F11);
    // Pad inputs go both ways too: each index from 0 up to padInputCount parses back from its name
    // and has a label.
    for (int input = 0; input < controls::padInputCount; ++input) {
        EXPECT_EQ(controls::padInput(controls::padName(input)), input);
        EXPECT_FALSE(controls::padLabel(input).empty());
    }
    // An unknown pad name, an empty key name or an unknown key name each yields a value that tests
    // false.
    EXPECT_FALSE(controls::padInput("trigger"));
    EXPECT_FALSE(controls::keyCode(""));
    EXPECT_FALSE(controls::keyCode("Kay"));
    // "0" is parsed as the digit key's name, not read as a number.
    EXPECT_EQ(controls::keyCode("0"), RT_KEY_0) << "a digit's key, not a code";
}

TEST(ControlsBindings, TheDefaultsAreTodaysKeysAndThePadsButtons) {
    const Bindings bindings;
    EXPECT_EQ(bindings.actionsOfKey(keys::W), std::vector<Action>{Action::jump});
    EXPECT_EQ(bindings.actionsOfKey(keys::Escape), std::vector<Action>{Action::pause});
    EXPECT_TRUE(bindings.actionsOfKey(keys::Enter).empty());
    EXPECT_EQ(bindings.actionsOfPad(RT_PAD_BUTTON_A), std::vector<Action>{Action::jump});
    EXPECT_EQ(bindings.actionsOfPad(controls::padLeftTrigger), std::vector<Action>{Action::rewind});
    // Rewind has four pad inputs by default: both shoulders and both triggers.
    EXPECT_EQ(bindings.of(Action::rewind).pad.size(), 4u);
    // For every action, the default keys are exactly its one game key, it has some pad input, and
    // it shares nothing.
    for (const auto& info : controls::actions) {
        EXPECT_EQ(bindings.of(info.action).keys, std::vector<int>{info.gameKey}) << info.settingsName;
        EXPECT_FALSE(bindings.of(info.action).pad.empty()) << info.settingsName;
        EXPECT_FALSE(bindings.shared(info.action)) << info.settingsName;
    }
}

TEST(ControlsBindings, ABindingOfTwoActionsIsSharedByBoth) {
    Bindings bindings;
    // Shift is rewind's default key, so moving jump onto it makes both jump and rewind shared,
    // while runLeft stays unshared.
    bindings.setKeys(Action::jump, {keys::Shift});
    EXPECT_TRUE(bindings.shared(Action::jump));
    EXPECT_TRUE(bindings.shared(Action::rewind));
    EXPECT_FALSE(bindings.shared(Action::runLeft));
    bindings.setKeys(Action::jump, {keys::W});
    // Start is pause's default pad button, so putting restart on it shares pause and restart.
    // Jump, now back on W, is free again.
    bindings.setPad(Action::restart, {RT_PAD_BUTTON_START});
    EXPECT_TRUE(bindings.shared(Action::pause));
    EXPECT_TRUE(bindings.shared(Action::restart));
    EXPECT_FALSE(bindings.shared(Action::jump));
    // An empty list changes nothing: no action is left unbound.
    bindings.setKeys(Action::down, {});
    EXPECT_EQ(bindings.of(Action::down).keys, std::vector<int>{keys::S});
}

TEST(ControlsBindings, WhatIsWrittenReadsBackAndOtherEntriesStay) {
    Bindings changed;
    changed.setKeys(Action::jump, {RT_KEY_SPACE, RT_KEY_UP, RT_KEY_SEMICOLON});
    changed.setPad(Action::pause, {RT_PAD_BUTTON_GUIDE, controls::padRightTrigger});
    // The dash entry is already in the JSON object before writing, to show that writeTo keeps
    // entries it does not know.
    json controls = {{"dash", {{"keys", {"Q"}}}}};
    changed.writeTo(controls);
    // Every action is written, not only the changed ones: jump's keys appear as names, and its pad
    // list as the default names "a" and "dpad-up".
    EXPECT_EQ(controls["jump"], (json{{"keys", {"Space", "Up", ";"}}, {"pad", {"a", "dpad-up"}}}));
    EXPECT_EQ(controls["pause"]["pad"], (json{"guide", "right-trigger"}));
    EXPECT_EQ(controls["dash"], (json{{"keys", {"Q"}}})) << "an action of another version";

    std::vector<std::string> warnings;
    const auto warn = [&](const std::string& problem) { warnings.push_back(problem); };
    // Dumping and parsing again reproduces the bindings exactly, with no warnings.
    EXPECT_EQ(Bindings::read(json::parse(controls.dump()), warn), changed);
    EXPECT_TRUE(warnings.empty());
    json notAnObject = 3;
    Bindings().writeTo(notAnObject);
    // Whatever writeTo leaves in a non-object, reading it gives the defaults; warnings are not
    // checked here.
    EXPECT_EQ(Bindings::read(notAnObject, warn), Bindings());
}

TEST(ControlsBindings, AnEntryThatCannotBeReadKeepsTheActionsDefaultsWithOneWarning) {
    struct Case {
        const char* controls;
        const char* warning;  // empty: none
        std::vector<int> jumpKeys;
        std::vector<int> jumpPad;
    };
    const std::vector<int> defaultKeys{keys::W};
    const std::vector<int> defaultPad{RT_PAD_BUTTON_A, RT_PAD_BUTTON_DPAD_UP};
    // Names are case-insensitive and duplicates merge, so "k" and "K" give one K. A bad name or
    // type drops the whole action to its defaults. An empty or missing list defaults only that
    // half. Each fault gives exactly one warning.
    const Case cases[] = {
        {R"({"jump": {"keys": ["k", "K"], "pad": ["Y"]}})", "", {RT_KEY_A + 10}, {RT_PAD_BUTTON_Y}},
        {R"({})", "", defaultKeys, defaultPad},
        {R"({"jump": {"keys": ["Kay"], "pad": ["y"]}})",
         R"("controls": "jump": it names no key "Kay"; its default controls are used)", defaultKeys, defaultPad},
        {R"({"jump": {"keys": ["K"], "pad": ["z"]}})",
         R"("controls": "jump": it names no pad button "z"; its default controls are used)", defaultKeys, defaultPad},
        {R"({"jump": {"keys": "K"}})",
         R"("controls": "jump": its "keys" is not a list of names; its default controls are used)", defaultKeys,
         defaultPad},
        {R"({"jump": {"keys": [75]}})",
         R"("controls": "jump": its "keys" is not a list of names; its default controls are used)", defaultKeys,
         defaultPad},
        {R"({"jump": ["K"]})", R"("controls": "jump" is not an object; its default controls are used)", defaultKeys,
         defaultPad},
        {R"({"jump": {"keys": [], "pad": ["x"]}})",
         R"("controls": "jump" has no keys; its default keys are used)",
         defaultKeys,
         {RT_PAD_BUTTON_X}},
        {R"({"jump": {"keys": ["K"]}})",
         R"("controls": "jump" has no pad buttons; its default pad buttons are used)",
         {RT_KEY_A + 10},
         defaultPad},
        {R"([1])", R"("controls" is not an object; the default controls are used)", defaultKeys, defaultPad},
    };
    for (const auto& c : cases) {
        std::vector<std::string> warnings;
        const Bindings read =
            Bindings::read(json::parse(c.controls), [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_EQ(warnings,
                  std::string(c.warning).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
            << c.controls;
        EXPECT_EQ(read.of(Action::jump).keys, c.jumpKeys) << c.controls;
        EXPECT_EQ(read.of(Action::jump).pad, c.jumpPad) << c.controls;
        // In every case runLeft keeps its defaults, so one action's bad entry never touches
        // another.
        EXPECT_EQ(read.of(Action::runLeft), Bindings().of(Action::runLeft)) << c.controls;
    }
}

}  // namespace
