// The player's own level files as the title changes them: the names it
// refuses, the free name of a new level, a rename that never replaces a
// file, and a removal that takes the recovery file along.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "frontend/LevelFiles.h"
#include "tests/support/files/TempFolder.h"

namespace {

using frontend::LevelFiles;

std::string read(const std::string& file) { return TempFolder::read(file); }

// The names in a folder, links and folders too.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// The message of the failure of `what`, or "" when it does not fail.
template <typename F>
std::string failureOf(F what) {
    try {
        what();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// Length is counted in characters, not bytes: 60 'é' (120 bytes) pass and a 61st fails. A '.' is
// refused only at the start, so 'a.b' passes, and an accented first letter is fine.
TEST(LevelFiles, NamesAreRefusedForWhatWouldBreakTheFileName) {
    const std::string sixty(60, 'x');
    const std::string sixtyAccented = [] {
        std::string text;
        for (int i = 0; i < 60; ++i) text += "é";  // 120 bytes, 60 characters
        return text;
    }();
    const std::pair<std::string, const char*> cases[] = {
        {"My level", nullptr},
        {"My level 2", nullptr},
        {"a.b", nullptr},
        {"Échos", nullptr},
        {sixty, nullptr},
        {sixtyAccented, nullptr},
        {"", "Type a name"},
        {"a/b", "A name cannot hold a '/'"},
        {"/", "A name cannot hold a '/'"},
        {".hidden", "A name cannot start with '.'"},
        {".", "A name cannot start with '.'"},
        {"..", "A name cannot start with '.'"},
        {"tab\there", "A name cannot hold control characters"},
        {"line\nbreak", "A name cannot hold control characters"},
        {sixty + "x", "A name can be 60 characters long at most"},
        {sixtyAccented + "é", "A name can be 60 characters long at most"},
    };
    for (const auto& [name, problem] : cases) {
        const auto found = LevelFiles::nameProblem(name);
        if (problem == nullptr) {
            EXPECT_EQ(found, std::nullopt) << name;
        } else {
            EXPECT_EQ(found.value_or("(none)"), problem) << name;
        }
    }
}

// Candidates go My level, My level 2, 3 and on; the first with nothing at its .json path or its
// .json.recovery path is returned. The nested folder is made on the way, but no file.
TEST(LevelFiles, ANewLevelTakesTheFirstNameNothingHasAndMakesItsFolder) {
    TempFolder folder;
    const std::filesystem::path levels = folder.file("data/vyn/levels");
    EXPECT_EQ(LevelFiles::freeNewLevel(levels), levels / "My level.json");
    EXPECT_TRUE(std::filesystem::is_directory(levels)) << "made when missing";
    EXPECT_TRUE(namesIn(levels).empty()) << "only a name is chosen: the editor writes the file";

    // Anything at a name takes it: a level, a folder, a link leading
    // nowhere, the recovery file of a level whose file is gone.
    folder.write("data/vyn/levels/My level.json", "{}");
    EXPECT_EQ(LevelFiles::freeNewLevel(levels), levels / "My level 2.json");
    std::filesystem::create_directory(levels / "My level 2.json");
    // A link to nowhere still takes the name: the check looks at the entry itself, not where it
    // leads.
    ASSERT_EQ(::symlink("nowhere", (levels / "My level 3.json").c_str()), 0);
    // Only the recovery file is there, yet name 4 is taken, so the answer skips to 5.
    folder.write("data/vyn/levels/My level 4.json.recovery", "{}");
    EXPECT_EQ(LevelFiles::freeNewLevel(levels), levels / "My level 5.json");
}

TEST(LevelFiles, ANewLevelsFolderThatCannotBeMadeIsNamed) {
    TempFolder folder;
    // A file named data stands where a folder must go, so making data/vyn levels fails, and the
    // message names the path followed by a reason after ': '.
    folder.write("data", "a file where the folder would go");
    const std::string levels = folder.file("data/vyn levels");
    const std::string message = failureOf([&] { (void)LevelFiles::freeNewLevel(levels); });
    EXPECT_NE(message.find("Cannot make the folder " + levels + ": "), std::string::npos) << message;
}

TEST(LevelFiles, ARenameMovesTheLevelAndItsRecoveryFileAndNothingElse) {
    TempFolder folder;
    folder.write("my-level.json", "level");
    folder.write("my-level.json.recovery", "edits");
    folder.write("other.json", "other");
    // The new name is used as typed, with .json added, in the same folder; the recovery file
    // follows and other.json is untouched.
    const auto renamed = LevelFiles::rename(folder.file("my-level.json"), "The long way");
    EXPECT_EQ(renamed, folder.file("The long way.json"));
    EXPECT_EQ(namesIn(folder.file("")),
              (std::set<std::string>{"The long way.json", "The long way.json.recovery", "other.json"}));
    EXPECT_EQ(read(folder.file("The long way.json")), "level");
    EXPECT_EQ(read(folder.file("The long way.json.recovery")), "edits");

    // Its own name again: nothing to do.
    EXPECT_EQ(LevelFiles::rename(renamed, "The long way"), renamed);
    EXPECT_EQ(read(renamed), "level");
}

TEST(LevelFiles, ARenameNeverReplacesAnythingAndRefusesBadNames) {
    struct Case {
        const char* name;
        const char* problem;
    };
    // Each case gets a fresh folder, and a refused rename must leave every name and every content
    // as they were. '../up' is reported for its '/' though it starts with '.', so the slash is
    // checked first; '.json' is refused for its leading dot.
    const Case cases[] = {
        {"taken", "\"taken\" is taken: choose another name"},
        // A recovery file without its level still belongs to that name.
        {"orphan", "\"orphan\" is taken: choose another name"},
        {"folder", "\"folder\" is taken: choose another name"},
        {"dangling", "\"dangling\" is taken: choose another name"},
        {"", "Type a name"},
        {"sub/dir", "A name cannot hold a '/'"},
        {"../up", "A name cannot hold a '/'"},
        {".json", "A name cannot start with '.'"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("mine.json", "mine");
        folder.write("taken.json", "taken");
        folder.write("orphan.json.recovery", "edits");
        std::filesystem::create_directory(folder.file("folder.json"));
        // The dangling link holds dangling.json, so that name counts as taken like the level, the
        // lone recovery file and the folder.
        ASSERT_EQ(::symlink("nowhere", folder.file("dangling.json").c_str()), 0);
        const auto before = namesIn(folder.file(""));
        EXPECT_EQ(failureOf([&] { (void)LevelFiles::rename(folder.file("mine.json"), c.name); }), c.problem) << c.name;
        EXPECT_EQ(namesIn(folder.file("")), before) << c.name;
        EXPECT_EQ(read(folder.file("mine.json")), "mine") << c.name;
        EXPECT_EQ(read(folder.file("taken.json")), "taken") << c.name;
    }
}

TEST(LevelFiles, ARenameOfALevelThatIsGoneSaysSo) {
    TempFolder folder;
    // A missing source fails with 'Cannot rename <path>: ' and a reason, and creates nothing.
    const std::string message = failureOf([&] { (void)LevelFiles::rename(folder.file("gone.json"), "new name"); });
    EXPECT_NE(message.find("Cannot rename " + folder.file("gone.json") + ": "), std::string::npos) << message;
    EXPECT_TRUE(namesIn(folder.file("")).empty());
}

TEST(LevelFiles, ARemovalTakesTheRecoveryFileAndLeavesTheRest) {
    TempFolder folder;
    folder.write("a.json", "a");
    folder.write("a.json.recovery", "edits");
    folder.write("b.json", "b");
    folder.write("b.json.recovery.old", "not its recovery file");
    // Removal also deletes the name with .recovery added, and only that: b.json.recovery.old
    // stays.
    LevelFiles::remove(folder.file("a.json"));
    LevelFiles::remove(folder.file("b.json"));
    EXPECT_EQ(namesIn(folder.file("")), std::set<std::string>{"b.json.recovery.old"});

    // a.json is already gone, so a second removal throws with 'Cannot delete <path>: ' and a
    // reason.
    const std::string message = failureOf([&] { LevelFiles::remove(folder.file("a.json")); });
    EXPECT_NE(message.find("Cannot delete " + folder.file("a.json") + ": "), std::string::npos) << message;
}

}  // namespace
