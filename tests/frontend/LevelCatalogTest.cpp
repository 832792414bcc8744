// The list of levels on the title: its order, its names, and what it does
// with folders that are missing or hold other files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/UserFolders.h"
#include "frontend/LevelCatalog.h"
#include "tests/support/files/TempFolder.h"

namespace {

using frontend::LevelCatalog;

// The names in catalog order.
std::vector<std::string> namesOf(const LevelCatalog& catalog) {
    std::vector<std::string> names;
    for (const auto& entry : catalog.entries()) names.push_back(entry.name);
    return names;
}

// The last .json goes, with any folder; each '-' or '_' becomes one space, so 'a--b' keeps two;
// only the first letter is raised, 'é' included, a digit is left as it is, and other dots stay, as
// in 'Deep.level'.
TEST(LevelCatalog, FileNamesBecomeReadableNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"the-well.json", "The well"},
        {"mirrors.json", "Mirrors"},
        {"my_first_level.json", "My first level"},
        {"/a/b/Échos.json", "Échos"},
        {"x.json", "X"},
        {"2-steps.json", "2 steps"},
        {"a--b.json", "A  b"},
        {"levels/deep.level.json", "Deep.level"},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(LevelCatalog::readableName(file), name) << file;
}

// The game's own level is listed first, as First light, whatever its path; then the shipped levels
// and then the player's, each sorted by name. Only .json files count: notes.txt and the folder
// sub.json are left out.
TEST(LevelCatalog, TheGameOwnLevelFirstThenShippedThenThePlayersEachByName) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("shipped"));
    std::filesystem::create_directories(folder.file("own/sub.json"));  // a folder, not a level
    folder.write("shipped/the-well.json", "{}");
    folder.write("shipped/mirrors.json", "{}");
    folder.write("shipped/notes.txt", "not a level");
    folder.write("own/zebra.json", "{}");
    folder.write("own/apple.json", "{}");

    LevelCatalog catalog("assets/map.json", folder.file("shipped"), folder.file("own"));
    EXPECT_EQ(namesOf(catalog), (std::vector<std::string>{"First light", "Mirrors", "The well", "Apple", "Zebra"}));
    EXPECT_EQ(catalog.entries()[0].path, "assets/map.json");
    // find matches a path by the file it leads to: own/../own/apple.json is index 3, Apple.
    EXPECT_EQ(catalog.find(folder.file("own/../own/apple.json")), std::size_t{3}) << "found by what it is";
    EXPECT_EQ(catalog.find(folder.file("own/none.json")), std::nullopt);
}

TEST(LevelCatalog, EachLevelCarriesItsMakersTimeAndWhetherItIsThePlayers) {
    TempFolder folder;
    std::filesystem::create_directories(folder.file("shipped"));
    std::filesystem::create_directories(folder.file("own"));
    folder.write("map.json", R"({"blocks":[],"items":[],"makerTime":900})");
    folder.write("shipped/timed.json", R"({"blocks":[],"items":[],"makerTime":747})");
    folder.write("own/a-untimed.json", R"({"blocks":[],"items":[]})");
    // Unreadable: listed all the same, without a maker's time.
    folder.write("own/b-broken.json", R"({"blocks":[],"items":[],"makerTime":)");
    // A missing, unreadable or negative time gives no maker's time; where makerTime stands in the
    // object does not matter, as d-timed shows.
    folder.write("own/c-bad-time.json", R"({"blocks":[],"items":[],"makerTime":-3})");
    folder.write("own/d-timed.json", R"({"makerTime":61,"blocks":[],"items":[]})");

    LevelCatalog catalog(folder.file("map.json"), folder.file("shipped"), folder.file("own"));
    struct Want {
        const char* name;
        std::optional<int> makerTime;
        bool own;
    };
    const std::vector<Want> want{{"First light", 900, false},        {"Timed", 747, false},
                                 {"A untimed", std::nullopt, true},  {"B broken", std::nullopt, true},
                                 {"C bad time", std::nullopt, true}, {"D timed", 61, true}};
    ASSERT_EQ(catalog.entries().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& entry = catalog.entries()[i];
        EXPECT_EQ(entry.name, want[i].name);
        EXPECT_EQ(entry.makerTime, want[i].makerTime) << want[i].name;
        // own is true only for files from the player's folder.
        EXPECT_EQ(entry.own, want[i].own) << want[i].name;
    }
    EXPECT_EQ(catalog.ownFolder(), folder.file("own"));

    // Read again: a level made, one removed, a maker's time set since.
    folder.write("own/e-new.json", R"({"blocks":[],"items":[]})");
    std::filesystem::remove(folder.file("own/b-broken.json"));
    folder.write("own/a-untimed.json", R"({"blocks":[],"items":[],"makerTime":300})");
    // reread lists the folders again: the removed file is gone, the new one is placed by its name,
    // and times are read anew.
    catalog.reread();
    EXPECT_EQ(namesOf(catalog),
              (std::vector<std::string>{"First light", "Timed", "A untimed", "C bad time", "D timed", "E new"}));
    EXPECT_EQ(catalog.entries()[2].makerTime, 300);
}

// Only the game's own level remains when the folders do not exist or the player's folder is an
// empty path.
TEST(LevelCatalog, MissingFoldersAddNothing) {
    TempFolder folder;
    EXPECT_EQ(namesOf(LevelCatalog("assets/map.json", folder.file("none"), folder.file("nor"))),
              std::vector<std::string>{"First light"});
    EXPECT_EQ(namesOf(LevelCatalog("assets/map.json", folder.file("none"), {})),
              std::vector<std::string>{"First light"});
}

// An unset, empty or relative XDG variable falls back on HOME/.config/vyn or
// HOME/.local/share/vyn; without HOME either, both are empty.
TEST(UserFolders, FollowTheDesktopVariablesAndFallBackOnTheHomeFolder) {
    struct Case {
        const char* config;  // null: unset
        const char* data;
        const char* home;
        const char* wantConfig;
        const char* wantData;
    };
    const Case cases[] = {
        {"/c", "/d", "/h", "/c/vyn", "/d/vyn"},
        {nullptr, nullptr, "/h", "/h/.config/vyn", "/h/.local/share/vyn"},
        {"", "", "/h", "/h/.config/vyn", "/h/.local/share/vyn"},
        // A relative folder is to be ignored.
        {"rel", "rel", "/h", "/h/.config/vyn", "/h/.local/share/vyn"},
        {nullptr, nullptr, nullptr, "", ""},
    };
    // setenv's last argument 1 overwrites a value already set.
    auto set = [](const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    };
    for (const auto& c : cases) {
        set("XDG_CONFIG_HOME", c.config);
        set("XDG_DATA_HOME", c.data);
        set("HOME", c.home);
        const auto folders = base::UserFolders::fromEnvironment();
        EXPECT_EQ(folders.config, c.wantConfig);
        EXPECT_EQ(folders.data, c.wantData);
    }
}

}  // namespace
