// `vyn` played in a real window from its title into First light with real
// key presses, recording its input (run.txt) and tracing every frame
// (vyn.jsonl) in a folder of the test's own; and that recording replayed by
// vyn-replay on the headless module.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/files/TempFolder.h"
#include "tests/support/x11/VirtualDisplay.h"

namespace vyn::testing {

// An xdotool command for the window ("keydown d"; empty: none) and the
// milliseconds to wait after it.
struct KeyStep {
    const char* action;
    int pause;
};

// Plays the steps in First light, started from the title with Return, and
// closes the window. The player's folders are the folder's own.
::testing::AssertionResult playFirstLight(const VirtualDisplay& display, const TempFolder& folder,
                                          const std::vector<KeyStep>& steps);

// Whether vyn-replay, given the recording alone, writes the live run's trace
// byte for byte.
::testing::AssertionResult replaysToTheSameTrace(const TempFolder& folder);

// The game's part of each line of the live run's trace, from the first
// frame of a game on.
std::vector<nlohmann::json> gameLines(const TempFolder& folder);

}  // namespace vyn::testing
