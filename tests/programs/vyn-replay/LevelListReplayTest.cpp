// The title's list for level makers, driven through vyn-replay --front: New
// level and Edit (which name the file the editor would edit in the trace,
// since vyn-replay starts no editor), a level's panel by key and by right
// click, renaming and deleting the player's own levels, and the maker's
// time a level file gives, on the title and in the medal of a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files/PlayerFolders.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/replay/ReplayRun.h"

namespace {

using nlohmann::json;
using vyn::testing::replay;
using vyn::testing::traceOf;

const std::string levelFile = R"({"blocks":[[0,1]],"items":[]})";

// A script of key presses, one a frame from frame 2 on: each word a key's
// name or code, down in one frame and up in the next.
std::string presses(const std::vector<std::string>& keys) {
    std::ostringstream out;
    out << "front\n";
    int tick = 2;
    for (const auto& key : keys) {
        out << tick << " down " << key << '\n' << tick + 1 << " up " << key << '\n';
        tick += 2;
    }
    return out.str();
}

// The keys that type a lower-case word (letters and spaces).
std::vector<std::string> typing(const std::string& word) {
    std::vector<std::string> keys;
    for (const char c : word) keys.push_back(c == ' ' ? "SPACE" : std::to_string(c - 'a' + 'A'));
    return keys;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr const char* backspace = "8";
constexpr const char* right = "39";
constexpr const char* left = "37";

class LevelListReplay : public ::testing::Test {
protected:
    void SetUp() override { usePlayerFoldersIn(folder); }

    std::string own(const std::string& name) const { return folder.file("data/vyn/levels/" + name); }
    void writeOwn(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(own(""));
        folder.write("data/vyn/levels/" + name, text);
    }

    // Runs the script; the trace's lines, the editor's among them.
    std::vector<json> run(const std::string& script, int ticks) {
        folder.write("run.txt", script);
        auto ran = replay(
            folder, {"--ticks", std::to_string(ticks), "--trace", folder.file("t.jsonl"), folder.file("run.txt")});
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        return traceOf(folder.file("t.jsonl"));
    }
    static std::vector<json> editorLines(const std::vector<json>& lines) {
        std::vector<json> found;
        for (const auto& line : lines) {
            if (line.contains("editor")) found.push_back(line);
        }
        return found;
    }
    // The last frame's line (the editor's lines are not frames).
    static json last(const std::vector<json>& lines) {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->contains("screen")) return *it;
        }
        return {};
    }

    TempFolder folder;
};

TEST_F(LevelListReplay, NewLevelComesAfterQuitAndNamesAFreeFileInThePlayersFolder) {
    // Up from the first level wraps round to New level.
    const auto lines = run(presses({"UP", "ENTER"}), 10);
    const json title = lines.front();
    EXPECT_EQ(title["items"], json::array({"First light", "Mirrors", "The well", "Settings", "Quit", "New level"}));
    EXPECT_EQ(title["lines"], json::array({"bring the four shards home before the moon falls"}));
    const auto edits = editorLines(lines);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0]["editor"], own("My level.json"));
    EXPECT_EQ(edits[0]["new"], true);
    EXPECT_TRUE(std::filesystem::is_directory(own(""))) << "the folder is made for the editor";
    // The editor of vyn-replay ends at the next frame: the title says for
    // that frame that it runs, then is read again.
    int editingFrames = 0;
    for (const auto& line : lines) {
        if (line.contains("lines") && line["lines"].size() == 2) {
            ++editingFrames;
            EXPECT_EQ(line["lines"][1], "Editing My level in the editor");
        }
    }
    EXPECT_EQ(editingFrames, 1);
    EXPECT_EQ(last(lines)["screen"], "title");
    EXPECT_EQ(last(lines)["lines"].size(), 1u);

    // A name that is taken is passed over.
    writeOwn("My level.json", levelFile);
    const auto again = editorLines(run(presses({"UP", "ENTER"}), 10));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["editor"], own("My level 2.json"));
}

TEST_F(LevelListReplay, ALevelsPanelOpensByKeyAndRightClickAndOffersOnlyWhatTheLevelAllows) {
    writeOwn("my-level.json", levelFile);
    // Right on Mirrors, Left back; D on My level, Edit.
    const auto lines = run(presses({"DOWN", right, left, "DOWN", "DOWN", "D", "DOWN", "ENTER"}), 20);
    std::vector<json> panels;
    for (const auto& line : lines) {
        if (line.value("screen", "") == "level" && (panels.empty() || panels.back()["heading"] != line["heading"])) {
            panels.push_back(line);
        }
    }
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]["heading"], "Mirrors");
    EXPECT_EQ(panels[0]["items"], json::array({"Play", "Edit", "Back"})) << "a shipped level is never renamed";
    EXPECT_EQ(panels[1]["heading"], "My level");
    EXPECT_EQ(panels[1]["items"], json::array({"Play", "Edit", "Rename", "Delete", "Back"}));
    EXPECT_EQ(panels[1]["lines"], json::array({own("my-level.json")}));
    const auto edits = editorLines(lines);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0]["editor"], own("my-level.json"));
    EXPECT_EQ(edits[0]["new"], false);
    // Back on the title with the level edited selected.
    EXPECT_EQ(last(lines)["screen"], "title");
    EXPECT_EQ(last(lines)["selected"], 3);

    // A right click on a level's row opens its panel.
    // Above the rows, nothing; on Mirrors's row (the second, 52 pixels
    // apart), its panel.
    folder.write("click.txt",
                 "front\n3 press right 560 10\n4 release right 560 10\n"
                 "6 press right 560 338\n7 release right 560 338\n");
    auto clicked = replay(folder, {"--ticks", "9", "--trace", folder.file("c.jsonl"), folder.file("click.txt")});
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    const auto clicks = traceOf(folder.file("c.jsonl"));
    EXPECT_EQ(clicks[5]["screen"], "title");
    EXPECT_EQ(clicks.back()["screen"], "level") << clicks.back();
    EXPECT_EQ(clicks.back()["heading"], "Mirrors");
}

TEST_F(LevelListReplay, ARenameTakesATypedNameAndRefusesOnesThatCannotBe) {
    writeOwn("my-level.json", levelFile);
    writeOwn("taken.json", levelFile);
    writeOwn("my-level.json.recovery", "edits");
    // My level's panel, Rename; "my-level" erased; a '/' refused, "taken"
    // refused, then "Big step" (Shift for the capital).
    std::vector<std::string> keys{"DOWN", "DOWN", "DOWN", right, "DOWN", "DOWN", "ENTER"};
    for (int i = 0; i < 8; ++i) keys.emplace_back(backspace);
    keys = keys + std::vector<std::string>{"191", "ENTER", backspace} + typing("taken") +
           std::vector<std::string>{"ENTER"};
    for (int i = 0; i < 5; ++i) keys.emplace_back(backspace);
    std::ostringstream script;
    script << presses(keys);
    int tick = 2 + 2 * static_cast<int>(keys.size());
    script << tick << " down SHIFT\n"
           << tick + 1 << " down 66\n"
           << tick + 2 << " up 66\n"
           << tick + 3 << " up SHIFT\n";
    tick += 4;
    for (const auto& key : typing("ig step") + std::vector<std::string>{"ENTER"}) {
        script << tick << " down " << key << '\n' << tick + 1 << " up " << key << '\n';
        tick += 2;
    }
    const auto lines = run(script.str(), tick + 2);

    std::vector<std::string> notes;
    std::vector<std::string> typed;
    for (const auto& line : lines) {
        if (line.value("screen", "") != "rename") continue;
        const std::string name = line["lines"][1];
        if (typed.empty() || typed.back() != name) typed.push_back(name);
        const std::string note = line.value("note", "");
        if (!note.empty() && (notes.empty() || notes.back() != note)) notes.push_back(note);
    }
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.front(), "\"my-level\"") << "the prompt starts from the file's name";
    EXPECT_NE(std::find(typed.begin(), typed.end(), "\"\""), typed.end());
    EXPECT_EQ(notes, (std::vector<std::string>{"A name cannot hold a '/'", "\"taken\" is taken: choose another name"}));
    const json done = last(lines);
    EXPECT_EQ(done["screen"], "level");
    EXPECT_EQ(done["heading"], "Big step");
    EXPECT_TRUE(std::filesystem::exists(own("Big step.json")));
    EXPECT_TRUE(std::filesystem::exists(own("Big step.json.recovery"))) << "the recovery file follows its level";
    EXPECT_FALSE(std::filesystem::exists(own("my-level.json")));
    EXPECT_EQ(TempFolder::read(own("taken.json")), levelFile);
}

TEST_F(LevelListReplay, EscCancelsARenameAndNoKeepsADeletedLevelYesRemovesItWithItsRecoveryFile) {
    writeOwn("a-level.json", levelFile);
    writeOwn("a-level.json.recovery", "edits");
    writeOwn("b-level.json", levelFile);
    // A level: Rename, type, Esc; Delete, Enter (No is chosen first); Delete, Up
    // to Yes, Enter.
    const auto lines =
        run(presses(std::vector<std::string>{"DOWN", "DOWN", "DOWN", right, "DOWN", "DOWN", "ENTER"} + typing("x") +
                    std::vector<std::string>{"ESC", "DOWN", "ENTER", "ENTER", "ENTER", "UP", "ENTER"}),
            40);
    bool asked = false;
    for (const auto& line : lines) {
        if (line.value("screen", "") != "delete") continue;
        asked = true;
        EXPECT_EQ(line["lines"], json::array({"Delete A level?"}));
        EXPECT_EQ(line["items"], json::array({"Yes", "No"}));
    }
    EXPECT_TRUE(asked);
    EXPECT_FALSE(std::filesystem::exists(own("a-level.json")));
    EXPECT_FALSE(std::filesystem::exists(own("a-level.json.recovery")));
    EXPECT_FALSE(std::filesystem::exists(own("ax.json"))) << "Esc renamed nothing";
    EXPECT_TRUE(std::filesystem::exists(own("b-level.json")));
    const json done = last(lines);
    EXPECT_EQ(done["screen"], "title");
    EXPECT_EQ(done["items"][3], "B level") << "the level after it takes its place, selected";
    EXPECT_EQ(done["selected"], 3);
}

TEST_F(LevelListReplay, AMakersTimeFromTheFileShowsAndSetsTheMedalUnlessTheGameHasOne) {
    // The well with a block far from anything the run reaches: another
    // level (its id differs), won by the well's own inputs at update 466.
    std::ifstream in(std::string(VYN_BIN_DIR) + "/levels/the-well.json");
    std::string well((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(well.rfind("{\"blocks\":[", 0), 0u);
    std::string far = well;
    far.replace(0, 11, "{\"blocks\":[[-60,-60],");
    far.replace(far.rfind('}'), 1, ",\"makerTime\":400}");
    writeOwn("far.json", far);
    // The well itself with a time: the game's own (466) goes first.
    std::string timed = well;
    timed.replace(timed.rfind('}'), 1, ",\"makerTime\":100}");
    writeOwn("well-copy.json", timed);

    std::ostringstream script;
    script << "front\n4 down DOWN\n5 up DOWN\n6 down DOWN\n7 up DOWN\n8 down DOWN\n9 up DOWN\n10 down ENTER\n"
              "11 up ENTER\n"
           << vyn::testing::shiftedScript(std::string(VYN_SOURCE_DIR) + "/tests/replay/scripts/the-well.txt", 10);
    const auto lines = run(script.str(), 466 + 10 + 100);
    const json title = lines.front();
    EXPECT_EQ(title["items"][3], "Far  ·  maker 6.67 s");
    EXPECT_EQ(title["items"][4], "Well copy") << "the game's own maker's time is not shown";
    const json won = last(lines);
    ASSERT_EQ(won["screen"], "won");
    // 466 is within 125 % of 400, not within it: silver, where the well's
    // own time would give gold.
    EXPECT_EQ(won["lines"], json::array({"Far  ·  7.77 s", "New best  ·  silver medal"}));

    // The title shows the medal by the file's time, and the time.
    auto after = replay(folder, {"--front", "--ticks", "3", "--trace", folder.file("title.jsonl"), "-"});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(traceOf(folder.file("title.jsonl")).back()["items"][3], "Far  ·  7.77 s  silver  ·  maker 6.67 s");
}

}  // namespace
