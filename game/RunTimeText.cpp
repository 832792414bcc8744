/*
 * Turns a run's count of updates into seconds at the application's frame rate.
 */
#include "game/RunTimeText.h"

#include <cstdio>

#include "game/ApplicationMain.h"

namespace game {

std::string runTimeText(int updates) {
    char text[32];
    // snprintf cuts the text to fit the buffer rather than writing past it.
    std::snprintf(text, sizeof text, "%.2f s", updates / ApplicationMain::frameRate);
    return text;
}

}  // namespace game
