// Keys by their place on the keyboard: on a French keyboard, whose keys
// labelled Z, Q and D lie where a US keyboard has W, A and D, those keys
// play as W, A and D do on a US keyboard, and the key labelled W (where a
// US keyboard has Z) does not jump. The recording holds the game's keys, so
// it replays to the same trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RecordedRun.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/replay/ReplayRun.h"
#include "tests/support/x11/VirtualDisplay.h"

namespace {

using vyn::testing::VirtualDisplay;

// The frame of the first line "<frame> <verb> <key>" of a recording, or -1.
int frameOf(const std::string& recording, const std::string& verbAndKey) {
    std::istringstream lines(recording);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == verbAndKey) return std::stoi(line.substr(0, space));
    }
    return -1;
}

// Whether the player left the ground in the frames from `from` to `to`.
bool leftTheGround(const std::vector<nlohmann::json>& lines, int from, int to) {
    for (const auto& line : lines) {
        const int tick = line["tick"];
        if (tick >= from && tick <= to && line.contains("game") && !line["game"]["player"]["onGround"]) return true;
    }
    return false;
}

TEST(LayoutWindow, OnAFrenchKeyboardZQDPlayAsWADAndWDoesNotJump) {
    VirtualDisplay display(VirtualDisplay::WindowManager::none, "fr");
    ASSERT_TRUE(display.ok()) << display.error();
    TempFolder folder;
    // xdotool types by the label: "z" is the key where US keyboards have W.
    ASSERT_TRUE(vyn::testing::playFirstLight(display, folder,
                                             {
                                                 {"keydown q", 500},
                                                 {"keyup q", 800},
                                                 {"keydown w", 300},
                                                 {"keyup w", 800},
                                                 {"keydown z", 150},
                                                 {"keyup z", 1000},
                                                 {"keydown d", 500},
                                                 {"keyup d", 300},
                                             }));

    const std::string recording = TempFolder::read(folder.file("run.txt"));
    // The French labels' keys as the game's A, W and D; the key labelled W
    // as the one in the place of Z, which the game does not act on.
    for (const char* key : {"A", "W", "D", "Z"}) {
        EXPECT_NE(frameOf(recording, std::string("down ") + key), -1) << key << " in\n" << recording;
    }
    EXPECT_TRUE(vyn::testing::replaysToTheSameTrace(folder));

    const auto lines = vyn::testing::traceOf(folder.file("vyn.jsonl"));
    const int labelledW = frameOf(recording, "down Z");
    const int labelledZ = frameOf(recording, "down W");
    ASSERT_LT(labelledW, labelledZ);
    EXPECT_FALSE(leftTheGround(lines, labelledW, labelledZ - 1)) << "the key labelled W jumped";
    EXPECT_TRUE(leftTheGround(lines, labelledZ, labelledZ + 30)) << "the key labelled Z did not jump";
}

}  // namespace
