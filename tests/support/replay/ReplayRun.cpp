/*
 * Runs the test programs as child processes with posix_spawn and reads back what they leave
 * behind. Each run starts in the test's own folder, with standard output and error sent to files
 * there, and waits for the program to end before returning its exit status and error text. The
 * three run functions differ only in the program path and output name they hand to spawn. Script
 * files are rewritten with shifted ticks, and trace files are read as one JSON value per line.
 */
#include "tests/support/replay/ReplayRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

extern char** environ;

namespace vyn::testing {

namespace {

// argv[0] is the program path, and the other pointers point into the strings of args, which is
// taken by value and outlives the spawn. The opens replace descriptors 1 and 2 in the child and
// truncate the output of any earlier run with the same name.
ReplayRun spawn(const TempFolder& folder, const std::string& program, const std::string& outputs,
                std::vector<std::string> args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = folder.file(outputs + ".out");
    const std::string err = folder.file(outputs + ".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.file("").c_str());
    pid_t pid = 0;
    ReplayRun run;
    // If the spawn fails, status keeps its default of -1 and err is whatever the file holds. A
    // signal gives 128 plus its number, for example 137 for signal 9.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.err = TempFolder::read(err);
    return run;
}

std::string inBinFolder(const std::string& name) { return std::string(VYN_BIN_DIR) + "/" + name; }

}  // namespace

ReplayRun runProgram(const TempFolder& folder, const std::string& name, std::vector<std::string> args) {
    return spawn(folder, inBinFolder(name), name, std::move(args));
}

ReplayRun runProgramFile(const TempFolder& folder, const std::string& path, const std::string& outputs,
                         std::vector<std::string> args) {
    return spawn(folder, path, outputs, std::move(args));
}

ReplayRun replay(const TempFolder& folder, std::vector<std::string> args) {
    return spawn(folder, inBinFolder("vyn-replay"), "replay", std::move(args));
}

// Only the leading number changes, and the rest of the line, with its space, is kept as it is: "10
// press a" shifted by 5 gives "15 press a".
std::string shiftedScript(const std::string& file, int by) {
    std::ostringstream out;
    std::istringstream in(TempFolder::read(file));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int tick = 0;
        std::string rest;
        words >> tick;
        std::getline(words, rest);
        out << tick + by << rest << '\n';
    }
    return out.str();
}

// Each line must be a whole JSON value, and nlohmann::json::parse throws on one that is not.
std::vector<nlohmann::json> traceOf(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(TempFolder::read(path));
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace vyn::testing
