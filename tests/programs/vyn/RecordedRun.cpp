/*
 * Drives the real vyn program on a virtual X display and checks that what it records replays the
 * same way. playFirstLight must run first: it starts vyn in the test's folder with --record
 * run.txt and --trace vyn.jsonl, waits for the window and title, presses Return, plays the xdotool
 * steps, then closes the window and requires exit status 0. replaysToTheSameTrace and gameLines
 * only read the files that run left behind. The first hands run.txt to vyn-replay and compares its
 * replay.jsonl with vyn.jsonl byte for byte, and the second pulls the game objects out of
 * vyn.jsonl.
 */
#include "RecordedRun.h"

#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/files/PlayerFolders.h"
#include "tests/support/replay/ReplayRun.h"
#include "tests/support/x11/DisplayProgram.h"
#include "tests/support/x11/XClient.h"
#include "tests/support/x11/Xdotool.h"

namespace vyn::testing {

namespace {

void wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A bound on attempts for slow (sanitizer) builds, not a measurement.
constexpr int attempts = 600;

// Polls one pixel up to 600 times, 50 ms apart (about 30 s), and succeeds only when it reads
// exactly 0xFFFFFF. It gives false if that never happens.
bool waitForWhite(XClient& x, XClient::WindowId window, int px, int py) {
    for (int i = 0; i < attempts; ++i, wait(50)) {
        if (x.pixels(window, {{px, py}}) == std::vector<unsigned long>{0xFFFFFF}) return true;
    }
    return false;
}

}  // namespace

::testing::AssertionResult playFirstLight(const VirtualDisplay& display, const TempFolder& folder,
                                          const std::vector<KeyStep>& steps) {
    XClient x(display.name());
    if (!x.ok()) return ::testing::AssertionFailure() << "no X client on " << display.name();
    // Done before vyn starts, so the program picks up the folder's own player folders and not the
    // user's.
    usePlayerFoldersIn(folder);
    const std::string log = folder.file("vyn.log");
    // Started in the test's folder: the outputs are named from there.
    DisplayProgram vyn(display.name(), "vyn", {"--record", "run.txt", "--trace", "vyn.jsonl"}, log, folder.file(""));
    if (!vyn.started()) return ::testing::AssertionFailure() << "vyn did not start";
    XClient::WindowId window = 0;
    // find gives 0 until a window titled "Vyn" exists, and the loop ends at the first nonzero id.
    for (int i = 0; i < attempts && window == 0; ++i, wait(50)) window = x.find("Vyn");
    if (window == 0) return ::testing::AssertionFailure() << "no window: " << TempFolder::read(log);
    // The title (its moon in the top right corner), then the first level
    // (its moon above the middle).
    if (!waitForWhite(x, window, 1100, 10)) return ::testing::AssertionFailure() << "no title";
    wait(300);
    if (xdotool(display.name(), window, "key Return") != 0) return ::testing::AssertionFailure() << "xdotool failed";
    if (!waitForWhite(x, window, 560, 40)) return ::testing::AssertionFailure() << "First light did not start";
    for (const auto& [action, pause] : steps) {
        // An empty action skips xdotool but still waits its pause, so a step like {"", 1000} is a
        // plain wait.
        if (*action != '\0' && xdotool(display.name(), window, action) != 0) {
            return ::testing::AssertionFailure() << action << " failed";
        }
        wait(pause);
    }
    x.askToClose(window);
    // Empty when the program has not exited, which is reported apart from a nonzero status.
    const std::optional<int> status = vyn.exitStatus();
    if (!status) return ::testing::AssertionFailure() << "still running after the window was closed";
    if (*status != 0) return ::testing::AssertionFailure() << "status " << *status << ": " << TempFolder::read(log);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult replaysToTheSameTrace(const TempFolder& folder) {
    // The recording alone names the run: no options.
    const auto run = replay(folder, {"--trace", "replay.jsonl", "run.txt"});
    if (run.status != 0) return ::testing::AssertionFailure() << "vyn-replay: " << run.err;
    const std::string played = TempFolder::read(folder.file("vyn.jsonl"));
    // Checked first because two empty traces would compare equal and pass.
    if (played.empty()) return ::testing::AssertionFailure() << "the live run wrote no trace";
    if (played != TempFolder::read(folder.file("replay.jsonl"))) {
        return ::testing::AssertionFailure() << "the traces differ";
    }
    return ::testing::AssertionSuccess();
}

std::vector<nlohmann::json> gameLines(const TempFolder& folder) {
    std::vector<nlohmann::json> game;
    // Lines without a "game" key, such as title frames, are skipped, and only the "game" object of
    // each other line is kept.
    for (const auto& line : traceOf(folder.file("vyn.jsonl"))) {
        if (line.contains("game")) game.push_back(line["game"]);
    }
    return game;
}

}  // namespace vyn::testing
