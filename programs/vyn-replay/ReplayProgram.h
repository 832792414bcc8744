// `vyn-replay` as a function: the game on a driven display module, played
// from a script, as the options ask. See ReplayOptions.cpp for the command
// line, runs/Script.h for the script.
#pragma once

#include "command_line/ProgramMain.h"
#include "replay/ReplayOptions.h"

namespace replay {

// The program's name, usage and version, for its messages.
extern const command_line::Program replayProgram;

// Plays as the options ask; the exit status. `standardOutputOpen`: whether
// "-" may name standard output. Problems with the command line or the files
// it names come as command_line::Stop.
int runReplay(ReplayOptions options, bool standardOutputOpen);

}  // namespace replay
