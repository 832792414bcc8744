// The `vyn` program: the game in its window, with the front end around it.
// See programs/vyn/PlayOptions.cpp for the command line and
// programs/vyn/Play.cpp for the rest.
#include "command_line/ProgramMain.h"
#include "programs/vyn/Play.h"

int main(int argc, char** argv) {
    return command_line::runProgram(runs::vynProgram, argc, argv, runs::parsePlayOptions, runs::play);
}
