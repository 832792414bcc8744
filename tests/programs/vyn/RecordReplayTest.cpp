// Determinism across the two display modules: `vyn` played in a real window
// with real key presses, from its title into the game, recording its input
// and tracing every frame, and vyn-replay playing the recording on the
// headless module through the same screens, give the same trace byte for
// byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordedRun.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/replay/ReplayRun.h"
#include "tests/support/x11/VirtualDisplay.h"

namespace {

using vyn::testing::traceOf;
using vyn::testing::VirtualDisplay;

TEST(RecordReplay, ARecordedRunReplaysToTheSameTraceByteForByte) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    TempFolder folder;
    // Run right into a beam, steer it up and down, walk back, then rewind.
    ASSERT_TRUE(vyn::testing::playFirstLight(display, folder,
                                             {
                                                 {"keydown d", 1600},
                                                 {"keydown w", 250},
                                                 {"keyup w", 150},
                                                 {"keydown s", 250},
                                                 {"keyup s", 400},
                                                 {"keyup d", 200},
                                                 {"keydown a", 500},
                                                 {"keyup a", 300},
                                                 {"keydown w", 150},
                                                 {"keyup w", 600},
                                                 {"keydown shift", 900},
                                                 {"keyup shift", 400},
                                             }));

    const std::string recording = TempFolder::read(folder.file("run.txt"));
    EXPECT_NE(recording.find("\nseed 5489\nfront\n"), std::string::npos) << recording;
    for (const char* line :
         {" down ENTER\n", " down D\n", " down W\n", " down S\n", " down A\n", " down SHIFT\n", " up SHIFT\n"}) {
        EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
    }
    EXPECT_NE(recording.rfind(" close\n"), std::string::npos) << recording;
    EXPECT_TRUE(vyn::testing::replaysToTheSameTrace(folder));

    // The run held what it was meant to: the title, then a game with a
    // beam and a rewind.
    const auto lines = traceOf(folder.file("vyn.jsonl"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["screen"], "title");
    const auto game = vyn::testing::gameLines(folder);
    bool beam = false;
    bool rewound = false;
    for (std::size_t i = 1; i < game.size(); ++i) {
        beam = beam || game[i]["player"]["state"] != "solid";
        rewound = rewound || game[i]["records"] < game[i - 1]["records"];
    }
    EXPECT_TRUE(beam) << "the player never became a beam";
    EXPECT_TRUE(rewound) << "the run never rewound";
}

}  // namespace
