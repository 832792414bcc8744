// vyn-replay: runs the game headlessly with scripted input, for tests, bug
// reports and checking changes. See ReplayProgram.cpp for the run and
// game::ApplicationMain::main for the path from there to the first update.
#include <fcntl.h>

#include "command_line/ProgramMain.h"
#include "programs/vyn-replay/ReplayProgram.h"

namespace {

// Whether file descriptor fd is open.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

}  // namespace

int main(int argc, char** argv) {
    // A closed standard stream would be taken by the next file opened, and
    // what is meant for it would land there: each gets /dev/null instead,
    // after noting whether the trace could go to standard output.
    const bool standardOutputOpen = isOpen(1);
    for (int fd = 0; fd <= 2; ++fd) {
        if (!isOpen(fd) && ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) return command_line::failedStatus;
    }
    return command_line::runProgram(
        replay::replayProgram, argc, argv, replay::parseOptions,
        [&](const replay::ReplayOptions& options) { return replay::runReplay(options, standardOutputOpen); });
}
