// vyn with a virtual game controller worked from standard input, for
// playing with a pad by hand where no pad is plugged in. Not installed.
//
//   vyn-pad-console [vyn's options] < commands
//
// One command a line: "plug", "unplug", "down BUTTON", "up BUTTON",
// "press BUTTON" (down, 150 ms, up), "stick X Y" (the left stick, -32768 to
// 32767), "trigger left|right VALUE", "wait MS". BUTTON is one of a, b, x,
// y, back, start, dpad-up, dpad-down, dpad-left, dpad-right,
// left-shoulder, right-shoulder.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "command_line/ProgramMain.h"
#include "programs/vyn/Play.h"
#include "tests/support/pad/VirtualPad.h"

namespace {

const std::map<std::string, SDL_GameControllerButton> buttons{
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"dpad-up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpad-down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpad-left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpad-right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"left-shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"right-shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
};

std::optional<vyn::testing::VirtualPad> pad;

void plug() {
    if (pad) return;
    pad.emplace();
    if (!pad->ok()) {
        std::cerr << "vyn-pad-console: no pad: " << SDL_GetError() << '\n';
        pad.reset();
    }
}

void unplug() { pad.reset(); }

void sleepFor(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void run(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    std::string what;
    words >> verb >> what;
    if (verb == "plug") {
        plug();
    } else if (verb == "unplug") {
        unplug();
    } else if (verb == "wait") {
        sleepFor(std::atoi(what.c_str()));
    } else if (!pad) {
        std::cerr << "vyn-pad-console: no pad is plugged in: " << line << '\n';
    } else if ((verb == "down" || verb == "up" || verb == "press") && buttons.count(what) != 0) {
        const SDL_GameControllerButton button = buttons.at(what);
        pad->setButton(button, verb != "up");
        if (verb == "press") {
            sleepFor(150);
            pad->setButton(button, false);
        }
    } else if (verb == "stick") {
        int y = 0;
        words >> y;
        pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, std::atoi(what.c_str()));
        pad->setAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
    } else if (verb == "trigger") {
        int value = 0;
        words >> value;
        pad->setAxis(what == "left" ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value);
    } else {
        std::cerr << "vyn-pad-console: not a command: " << line << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The console's commands come without the window's focus.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    std::thread console([] {
        for (std::string line; std::getline(std::cin, line);) run(line);
    });
    console.detach();
    return command_line::runProgram(runs::vynProgram, argc, argv, runs::parsePlayOptions, runs::play);
}
