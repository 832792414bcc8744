// Rebinding: with jump bound to K in the settings file, K jumps and W does
// nothing. The recording holds the game's own jump key, so it replays under
// the default bindings (vyn-replay's) to the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RecordedRun.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/replay/ReplayRun.h"
#include "tests/support/x11/VirtualDisplay.h"

namespace {

using vyn::testing::VirtualDisplay;

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(RebindWindow, WithJumpOnKKJumpsAndWDoesNothingAndTheRunReplaysUnderTheDefaults) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    TempFolder folder;
    std::filesystem::create_directories(folder.file("config/vyn"));
    std::ofstream(folder.file("config/vyn/settings.json")) << R"({"controls": {"jump": {"keys": ["K"]}}})";

    // Standing on the ground: W first, then K.
    ASSERT_TRUE(vyn::testing::playFirstLight(display, folder,
                                             {
                                                 {"", 1000},
                                                 {"keydown w", 300},
                                                 {"keyup w", 1000},
                                                 {"keydown k", 150},
                                                 {"keyup k", 1000},
                                             }));

    // K went in as the game's jump; W and K themselves did not.
    const std::string recording = TempFolder::read(folder.file("run.txt"));
    EXPECT_EQ(count(recording, " down W\n"), 1) << recording;
    EXPECT_EQ(count(recording, " down 75\n"), 0) << recording;
    EXPECT_TRUE(vyn::testing::replaysToTheSameTrace(folder));

    // The player left the ground once, after K, when it jumped: it landed
    // from its start long before W.
    const auto game = vyn::testing::gameLines(folder);
    ASSERT_GT(game.size(), 60u);
    int takeOffs = 0;
    for (std::size_t i = 60; i < game.size(); ++i) {
        if (game[i - 1]["player"]["onGround"] && !game[i]["player"]["onGround"]) ++takeOffs;
    }
    EXPECT_EQ(takeOffs, 1);
}

}  // namespace
