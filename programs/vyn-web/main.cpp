// vyn in a web page: the game with its front end, as `vyn` plays it, or,
// with "replay" as the first word (the page's test entry point), a script
// played as `vyn-replay` plays it, on the virtual clock of the driven
// module. The page (vyn.html) passes the words; it hears the status through
// Module.onVynExit.
#include <emscripten.h>

#include <string_view>
#include <vector>

#include "command_line/ProgramMain.h"
#include "programs/vyn-replay/ReplayProgram.h"
#include "programs/vyn/Play.h"

// Tells the page the program's status as it ends.
EM_JS(void, tellPageTheStatus, (int status), {
    if (Module['onVynExit']) Module['onVynExit'](status);
});

namespace {

int run(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "replay") {
        std::vector<char*> words(argv + 1, argv + argc);
        return command_line::runProgram(
            replay::replayProgram, static_cast<int>(words.size()), words.data(), replay::parseOptions,
            [](const replay::ReplayOptions& options) { return replay::runReplay(options, true); });
    }
    return command_line::runProgram(runs::vynProgram, argc, argv, runs::parsePlayOptions, runs::play);
}

}  // namespace

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    tellPageTheStatus(status);
    return status;
}
