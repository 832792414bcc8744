// The settings file: what a player chose comes back, a file that cannot be
// used costs the player one warning and never what it held, and a folder
// that cannot be written never stops the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/Settings.h"
#include "tests/support/files/TempFolder.h"

namespace {

using frontend::Settings;
using frontend::SettingsFile;

// Counts the newlines in a warning stream, so each warning that ends in '\n' counts as one line
// and text with no newline counts as zero.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(SettingsFile, WhatIsSavedComesBackAndAMissingFileGivesTheDefaults) {
    TempFolder folder;
    // The fresh TempFolder has no config/vyn yet, so the first load finds no file and gives the
    // defaults without a warning, and the first save must create both folders.
    const std::string path = folder.file("config/vyn/settings.json");
    std::ostringstream warnings;
    SettingsFile file(path, warnings);
    EXPECT_EQ(file.load(), Settings{});
    EXPECT_TRUE(Settings{}.fitWindow);
    EXPECT_FALSE(Settings{}.fullscreen);

    // The folders are made when there is something to keep.
    ASSERT_TRUE(file.save({true, false}));
    // A second SettingsFile on the same path reads what the first one saved, so the value reached
    // the disk and was not only kept in the object.
    SettingsFile again(path, warnings);
    EXPECT_EQ(again.load(), (Settings{true, false}));

    // Saving again over the same path replaces the earlier choice, and the reload must match it in
    // every field.
    const Settings sound{false, true, false, 0, 100, true};
    ASSERT_TRUE(file.save(sound));
    EXPECT_EQ(SettingsFile(path, warnings).load(), sound);
    // The stream is shared by all three loads and both saves above, so none of them may have
    // warned.
    EXPECT_EQ(warnings.str(), "");
}

// A volume must be a whole number of percent: anything else keeps its
// default, with a warning naming it, and the other settings are read.
TEST(SettingsFile, AVolumeOutsideZeroToAHundredKeepsItsDefault) {
    // Each value is spliced raw into the JSON text. Only plain integers from 0 to 100 pass. "1e2"
    // is refused although it equals 100, a quoted "80" is a string, and 99999999999 is past 100
    // and past a 32-bit int.
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {{"0", true},     {"100", true},     {"55", true},   {"-1", false},         {"101", false},
                 {"50.5", false}, {"\"80\"", false}, {"1e2", false}, {"99999999999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TempFolder folder;
        // The volume sits between ghost and muted, so the checks below show that keys before and
        // after a refused volume are still read.
        const std::string path = folder.write(
            "settings.json", std::string(R"({"ghost": false, "ambienceVolume": )") + c.value + R"(, "muted": true})");
        std::ostringstream warnings;
        const Settings loaded = SettingsFile(path, warnings).load();
        EXPECT_FALSE(loaded.ghost);
        EXPECT_TRUE(loaded.muted);
        if (c.accepted) {
            // std::stoi runs only for accepted cases, which are all plain integers, so it cannot
            // throw here.
            EXPECT_EQ(loaded.ambienceVolume, std::stoi(c.value));
            EXPECT_EQ(warnings.str(), "");
        } else {
            EXPECT_EQ(loaded.ambienceVolume, Settings{}.ambienceVolume);
            EXPECT_EQ(lineCount(warnings.str()), 1);
            EXPECT_NE(warnings.str().find("\"ambienceVolume\" is not a whole number from 0 to 100"), std::string::npos)
                << warnings.str();
        }
    }
}

TEST(SettingsFile, AnUnusableFileWarnsOnceIsLeftAloneAndIsKeptAsideBeforeANewSave) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // in the warning
    };
    // The NUL case passes length 20 to std::string so the embedded '\0' is kept. A plain C string
    // would end there and read as "{\"fullscreen\":".
    const Case cases[] = {
        {"not JSON", "{\"fullscreen\": tru", "not valid JSON"},
        {"not an object", "[true, false]", "not a JSON object"},
        {"a NUL byte", std::string("{\"fullscreen\":\0true}", 20), "not valid JSON"},
        {"control characters", "{\"a\n\tb\":", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.write("settings.json", c.text);
        std::ostringstream warnings;
        SettingsFile file(path, warnings);
        EXPECT_EQ(file.load(), Settings{});
        const std::string warning = warnings.str();
        EXPECT_EQ(lineCount(warning), 1) << warning;
        // The one warning line must name both the file's path and the kind of problem.
        EXPECT_NE(warning.find(path), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
        // Loading only reads: the unusable bytes are still on disk, unchanged, after the warning.
        EXPECT_EQ(TempFolder::read(path), c.text) << "only read";

        // The player changes a setting: the old file is kept, whole, beside.
        ASSERT_TRUE(file.save({true, true}));
        // The save first moves the unusable file, byte for byte, to path + ".unreadable" and then
        // writes the new settings at path.
        EXPECT_EQ(TempFolder::read(path + ".unreadable"), c.text);
        std::ostringstream quiet;
        // A fresh stream shows that the file written by the save loads without any warning.
        SettingsFile reread(path, quiet);
        EXPECT_EQ(reread.load(), (Settings{true, true}));
        EXPECT_EQ(quiet.str(), "");
    }
}

// An older kept-aside file keeps its name and content. The newly unusable one goes to the next
// free name, ".unreadable-2".
TEST(SettingsFile, AnUnreadableFileNeverTakesTheNameOfOneKeptBefore) {
    TempFolder folder;
    const std::string path = folder.write("settings.json", "broken twice");
    folder.write("settings.json.unreadable", "broken once");
    std::ostringstream warnings;
    SettingsFile file(path, warnings);
    file.load();
    ASSERT_TRUE(file.save({false, false}));
    EXPECT_EQ(TempFolder::read(path + ".unreadable"), "broken once");
    EXPECT_EQ(TempFolder::read(path + ".unreadable-2"), "broken twice");
}

// "fitWindow" holds a string where a bool is expected, so it keeps its default of true while
// "fullscreen" is read as true, giving {true, true}. The unknown "volume" object must pass through
// a save untouched.
TEST(SettingsFile, AValueOfTheWrongKindKeepsItsDefaultAndOtherKeysSurviveASave) {
    TempFolder folder;
    const std::string path =
        folder.write("settings.json", R"({"fullscreen": true, "fitWindow": "yes", "volume": {"music": 0.5}})");
    std::ostringstream warnings;
    SettingsFile file(path, warnings);
    EXPECT_EQ(file.load(), (Settings{true, true}));
    EXPECT_EQ(lineCount(warnings.str()), 1);
    EXPECT_NE(warnings.str().find("\"fitWindow\""), std::string::npos) << warnings.str();

    ASSERT_TRUE(file.save({false, false}));
    const std::string saved = TempFolder::read(path);
    // The search text includes the space after the colon, so this check relies on the saved layout
    // as well as on the key being kept.
    EXPECT_NE(saved.find("\"music\": 0.5"), std::string::npos) << "a key of another version is kept: " << saved;
}

// The controls come back as bound; a control the file names wrongly keeps
// its action's defaults, with one warning naming the file, and the other
// actions and settings are read.
TEST(SettingsFile, TheControlsComeBackAndOneNamedWronglyKeepsItsDefaults) {
    TempFolder folder;
    const std::string path = folder.file("config/vyn/settings.json");
    std::ostringstream warnings;
    Settings bound;
    bound.controls.setKeys(controls::Action::jump, {RT_KEY_A + 10});
    bound.controls.setPad(controls::Action::pause, {RT_PAD_BUTTON_Y});
    ASSERT_TRUE(SettingsFile(path, warnings).save(bound));
    EXPECT_EQ(SettingsFile(path, warnings).load(), bound);
    EXPECT_EQ(warnings.str(), "");

    // "Kay" names no key, so all of jump's binding, its pad list included, falls back to the
    // action's defaults, while down's binding is read as written.
    const std::string wrong = folder.write(
        "wrong.json",
        R"({"ghost": false, "controls": {"jump": {"keys": ["Kay"], "pad": ["a"]}, "down": {"keys": ["J"], "pad": ["b"]}}})");
    const Settings loaded = SettingsFile(wrong, warnings).load();
    EXPECT_FALSE(loaded.ghost);
    EXPECT_EQ(loaded.controls.of(controls::Action::jump), controls::Bindings().of(controls::Action::jump));
    EXPECT_EQ(loaded.controls.of(controls::Action::down).keys, std::vector<int>{RT_KEY_A + 9});
    // The whole stream is compared exactly: program prefix, file path, the nested key path and the
    // reason, as one line.
    EXPECT_EQ(warnings.str(), "vyn: warning: " + wrong +
                                  R"(: "controls": "jump": it names no key "Kay"; its default controls are used)"
                                  "\n");
}

TEST(SettingsFile, AFolderThatCannotBeWrittenGivesAWarningAndNoFile) {
    TempFolder folder;
    // A file where the folder should be: no user can make the folder.
    folder.write("config", "in the way");
    const std::string path = folder.file("config/vyn/settings.json");
    std::ostringstream warnings;
    SettingsFile file(path, warnings);
    EXPECT_EQ(file.load(), Settings{});
    EXPECT_FALSE(file.save({true, true}));
    // The load and the failed save together give one warning, and it names the folder that could
    // not be made rather than the settings file.
    EXPECT_EQ(lineCount(warnings.str()), 1) << warnings.str();
    EXPECT_NE(warnings.str().find(folder.file("config/vyn")), std::string::npos) << warnings.str();
    EXPECT_EQ(TempFolder::read(folder.file("config")), "in the way");
}

TEST(SettingsFile, NoFolderOfThePlayersMeansNothingIsReadOrWritten) {
    std::ostringstream warnings;
    // With an empty path, loading gives the defaults and saving returns false, both without a
    // warning.
    SettingsFile file({}, warnings);
    EXPECT_EQ(file.load(), Settings{});
    EXPECT_FALSE(file.save({true, true}));
    EXPECT_EQ(warnings.str(), "");
}

}  // namespace
