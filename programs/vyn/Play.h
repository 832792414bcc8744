// `vyn` as a function: the game in its window, with the front end around it
// (the title, the panels, the settings), until the window is closed. See
// game::ApplicationMain::main for the path from here to the first update.
#pragma once

#include "command_line/ProgramMain.h"
#include "programs/vyn/PlayOptions.h"

namespace runs {

// The program's name, usage and version, for its messages.
extern const command_line::Program vynProgram;

// Plays as the options ask; the exit status. Problems the player must mend
// (an output that would overwrite an input, a level that cannot be read)
// come as command_line::Stop before the window opens.
int play(const PlayOptions& options);

}  // namespace runs
