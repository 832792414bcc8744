// A game controller plays. vyn runs in this process, its window on an X
// server of the test's own, while a person's thread plugs in one of SDL's
// virtual game controllers and plays First light's opening with it: A on
// the title, a run to the right on the d-pad, a jump, the beam, a steer up
// and to the left with the stick pushed diagonally, and the pad pulled out,
// which pauses the game. The recording holds the game's keys the pad gave,
// and vyn-replay plays it to the live run's trace byte for byte.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "RecordedRun.h"
#include "programs/vyn/Play.h"
#include "tests/support/files/PlayerFolders.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/pad/VirtualPad.h"
#include "tests/support/replay/ReplayRun.h"
#include "tests/support/x11/VirtualDisplay.h"
#include "tests/support/x11/XClient.h"

namespace {

using vyn::testing::VirtualDisplay;
using vyn::testing::XClient;

void wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A bound on attempts for slow (sanitizer) builds, not a measurement.
constexpr int attempts = 600;

bool waitForWhite(XClient& x, XClient::WindowId window, int px, int py) {
    for (int i = 0; i < attempts; ++i, wait(50)) {
        if (x.pixels(window, {{px, py}}) == std::vector<unsigned long>{0xFFFFFF}) return true;
    }
    return false;
}

// A pad of the usual shape, plugged in while the game runs, and worked as a
// player's hands do: each change held for a while.
class PadHands {
public:
    [[nodiscard]] bool ok() const { return pad_.ok(); }
    void button(SDL_GameControllerButton button, bool down, int hold = 0) {
        pad_.setButton(button, down);
        wait(hold);
    }
    void press(SDL_GameControllerButton which, int hold, int after) {
        button(which, true, hold);
        button(which, false, after);
    }
    void stick(int x, int y, int hold) {
        pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad_.setAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
        wait(hold);
    }
    void pullOut() { pad_.pullOut(); }

private:
    vyn::testing::VirtualPad pad_;
};

TEST(PadPlay, APadPlaysFirstLightsOpeningAndItsRecordingReplaysToTheSameTrace) {
    VirtualDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    TempFolder folder;
    usePlayerFoldersIn(folder);
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No window has the keyboard focus without a window manager, and SDL
    // gives pads to the focused window only unless told otherwise.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);

    std::string failure;
    std::thread person([&] {
        XClient x(display.name());
        XClient::WindowId window = 0;
        for (int i = 0; i < attempts && window == 0; ++i, wait(50)) window = x.find("Vyn");
        if (window == 0 || !waitForWhite(x, window, 1100, 10)) {
            failure = "no title";
        } else {
            PadHands pad;
            if (!pad.ok()) {
                failure = std::string("no virtual pad: ") + SDL_GetError();
            } else {
                wait(500);
                pad.press(SDL_CONTROLLER_BUTTON_A, 150, 0);  // the title: First light
                if (!waitForWhite(x, window, 560, 40)) {
                    failure = "First light did not start";
                } else {
                    wait(500);
                    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, 400);
                    pad.press(SDL_CONTROLLER_BUTTON_A, 150, 1500);  // a jump, then on into a beam
                    pad.stick(-30000, -30000, 250);                 // up and to the left
                    pad.stick(0, 0, 0);
                    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, 500);
                    pad.pullOut();
                    wait(500);
                }
            }
        }
        x.askToClose(window);
    });
    runs::PlayOptions options;
    options.record = folder.file("run.txt");
    options.trace = folder.file("vyn.jsonl");
    const int status = runs::play(options);
    person.join();
    ASSERT_EQ(failure, "");
    ASSERT_EQ(status, 0);

    const std::string recording = TempFolder::read(folder.file("run.txt"));
    for (const char* line : {" down ENTER\n", " down D\n", " down W\n", " down A\n", " up A\n", " down ESC\n"}) {
        EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
    }
    EXPECT_TRUE(vyn::testing::replaysToTheSameTrace(folder));

    // The run did what the pad asked: a jump, a beam, a steer off the
    // ground, and the pause when the pad went.
    bool jumped = false;
    bool beam = false;
    bool steered = false;
    for (const auto& game : vyn::testing::gameLines(folder)) {
        const auto& player = game["player"];
        jumped = jumped || (player["state"] == "solid" && player["vy"] < 0);
        beam = beam || player["state"] == "beam";
        steered = steered || (player["state"] == "beam" && player["y"] < -30);
    }
    EXPECT_TRUE(jumped) << "no jump";
    EXPECT_TRUE(beam) << "no beam";
    EXPECT_TRUE(steered) << "the beam never left the ground";
    const auto lines = vyn::testing::traceOf(folder.file("vyn.jsonl"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["screen"], "paused");
}

}  // namespace
