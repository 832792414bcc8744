// The Controls panel driven through vyn-replay --front: a row chosen waits
// for a key, which then replaces the row's keys; Esc cancels the wait; a key
// of two actions shows on both rows; and in play the key bound acts as the
// game key it replaced, which no longer does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/files/TempFolder.h"
#include "tests/support/replay/ReplayRun.h"

namespace {

using nlohmann::json;
using vyn::testing::replay;
using vyn::testing::traceOf;

constexpr const char* K = "75";

// A script of presses, each key down at its frame and up at the next.
std::string pressesAt(const std::vector<std::pair<int, std::string>>& presses) {
    std::string script = "front\n";
    for (const auto& [frame, key] : presses) {
        script += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 1) + " up " + key + "\n";
    }
    return script;
}

using Presses = std::vector<std::pair<int, std::string>>;

// From the title to the Controls panel: Settings is the fourth item of the
// title, Controls the seventh of the settings; the panel shows at frame 23.
Presses toControls() {
    Presses presses{{2, "DOWN"}, {4, "DOWN"}, {6, "DOWN"}, {8, "ENTER"}};
    for (int frame = 10; frame < 22; frame += 2) presses.emplace_back(frame, "DOWN");
    presses.emplace_back(22, "ENTER");
    return presses;
}

class ControlsReplay : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
    }
    TempFolder folder;
};

const json defaultRows = json::array(
    {"Run left: A, d-pad left", "Run right: D, d-pad right", "Jump / up: W, pad A, d-pad up", "Down: S, d-pad down",
     "Rewind: Shift, LB, RB, LT, RT", "Pause: Esc, pad Start", "Restart: R, pad Back", "Defaults", "Back"});

TEST_F(ControlsReplay, ARowTakesTheNextKeyAndEscCancelsTheWait) {
    // Jump: K. Down: Shift. Jump again, but Esc.
    Presses presses = toControls();
    for (const auto& press : std::vector<std::pair<int, std::string>>{{24, "DOWN"},
                                                                      {26, "DOWN"},
                                                                      {28, "ENTER"},
                                                                      {31, K},
                                                                      {34, "DOWN"},
                                                                      {36, "ENTER"},
                                                                      {38, "SHIFT"},
                                                                      {40, "UP"},
                                                                      {42, "ENTER"},
                                                                      {44, "ESC"},
                                                                      {46, "ESC"},
                                                                      {48, "ENTER"}}) {
        presses.push_back(press);
    }
    folder.write("bind.txt", pressesAt(presses));
    auto run = replay(folder, {"--ticks", "52", "--trace", folder.file("t.jsonl"), folder.file("bind.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = traceOf(folder.file("t.jsonl"));
    ASSERT_EQ(lines.size(), 52u);
    const auto at = [&](int frame) -> const json& { return lines[static_cast<std::size_t>(frame - 1)]; };

    EXPECT_EQ(at(9)["screen"], "settings");
    EXPECT_EQ(at(9)["items"][6], "Controls");
    ASSERT_EQ(at(23)["screen"], "controls");
    EXPECT_EQ(at(23)["items"], defaultRows);
    EXPECT_EQ(at(23)["heading"], "Controls");

    // Enter on Jump: the row waits; K answers.
    EXPECT_EQ(at(29)["selected"], 2);
    EXPECT_EQ(at(29)["note"], "press a key or a pad button (Esc cancels)");
    EXPECT_EQ(at(30)["items"], defaultRows) << "Enter's own release is no answer";
    json rows = defaultRows;
    rows[2] = "Jump / up: K, pad A, d-pad up";
    EXPECT_EQ(at(32)["items"], rows);
    EXPECT_FALSE(at(32).contains("note"));
    EXPECT_EQ(at(32)["selected"], 2);

    // Shift on Down: a key of two actions.
    rows[3] = "Down: Shift, d-pad down (used twice)";
    rows[4] = "Rewind: Shift, LB, RB, LT, RT (used twice)";
    EXPECT_EQ(at(40)["items"], rows);

    // Esc while waiting: nothing changes and the panel stays.
    EXPECT_EQ(at(43)["note"], "press a key or a pad button (Esc cancels)");
    EXPECT_EQ(at(45)["screen"], "controls");
    EXPECT_EQ(at(45)["items"], rows);
    EXPECT_FALSE(at(45).contains("note"));
    // Esc again: back to the settings, on Controls; Enter: the panel again, kept.
    EXPECT_EQ(at(47)["screen"], "settings");
    EXPECT_EQ(at(47)["selected"], 6);
    EXPECT_EQ(at(49)["screen"], "controls");
    EXPECT_EQ(at(49)["items"], rows);
}

TEST_F(ControlsReplay, DefaultsRestoreTodaysKeysAndTheListScrollsToBack) {
    // Jump on K; then up past the first row, which wraps round to Back, and
    // once more to Defaults.
    Presses presses = toControls();
    for (const auto& press : std::vector<std::pair<int, std::string>>{{24, "DOWN"},
                                                                      {26, "DOWN"},
                                                                      {28, "ENTER"},
                                                                      {30, K},
                                                                      {32, "UP"},
                                                                      {34, "UP"},
                                                                      {36, "UP"},
                                                                      {38, "UP"},
                                                                      {40, "ENTER"},
                                                                      {42, "DOWN"},
                                                                      {44, "ENTER"}}) {
        presses.push_back(press);
    }
    folder.write("defaults.txt", pressesAt(presses));
    auto run = replay(folder, {"--ticks", "46", "--trace", folder.file("t.jsonl"), folder.file("defaults.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = traceOf(folder.file("t.jsonl"));
    const auto at = [&](int frame) -> const json& { return lines[static_cast<std::size_t>(frame - 1)]; };
    EXPECT_EQ(at(31)["items"][2], "Jump / up: K, pad A, d-pad up");
    EXPECT_EQ(at(39)["selected"], 7);
    EXPECT_EQ(at(41)["items"], defaultRows);
    EXPECT_EQ(at(41)["selected"], 7);
    // Back, the last row, leaves for the settings.
    EXPECT_EQ(at(43)["selected"], 8);
    EXPECT_EQ(at(45)["screen"], "settings");
}

// The game under the panel: jump on K makes K jump and W do nothing, update
// for update as W jumps with the defaults.
TEST_F(ControlsReplay, InPlayTheKeyBoundStandsForTheGameKeyItReplaced) {
    Presses presses = toControls();
    for (const auto& press : std::vector<std::pair<int, std::string>>{{24, "DOWN"},
                                                                      {26, "DOWN"},
                                                                      {28, "ENTER"},
                                                                      {30, K},
                                                                      {32, "ESC"},
                                                                      {34, "ESC"},
                                                                      {36, "UP"},
                                                                      {38, "UP"},
                                                                      {40, "UP"},
                                                                      {42, "ENTER"}}) {
        presses.push_back(press);
    }
    // First light from frame 43 on: W at 10 updates (dropped), K at 70.
    std::string bound = pressesAt(presses) + "53 down W\n60 up W\n113 down 75\n130 up 75\n";
    folder.write("bound.txt", bound);
    // The defaults: First light from frame 3 on, W at 70.
    folder.write("plain.txt", "front\n2 down ENTER\n3 up ENTER\n73 down W\n90 up W\n");
    auto withK = replay(folder, {"--ticks", "200", "--trace", folder.file("k.jsonl"), folder.file("bound.txt")});
    ASSERT_EQ(withK.status, 0) << withK.err;
    auto withW = replay(folder, {"--ticks", "160", "--trace", folder.file("w.jsonl"), folder.file("plain.txt")});
    ASSERT_EQ(withW.status, 0) << withW.err;

    const auto games = [](const std::vector<json>& lines) {
        std::vector<json> played;
        for (const auto& line : lines) {
            if (line["screen"] != "playing") continue;
            json game = line["game"];
            game.erase("tick");
            played.push_back(game);
        }
        return played;
    };
    const auto k = games(traceOf(folder.file("k.jsonl")));
    const auto w = games(traceOf(folder.file("w.jsonl")));
    ASSERT_EQ(k.size(), 200u - 42);
    ASSERT_EQ(w.size(), 160u - 2);
    double lowestVy = 0;
    for (std::size_t update = 0; update < w.size(); ++update) {
        ASSERT_EQ(k[update], w[update]) << "update " << update + 1;
        lowestVy = std::min(lowestVy, w[update]["player"]["vy"].get<double>());
    }
    EXPECT_LT(lowestVy, 0) << "the player jumped";
}

}  // namespace
