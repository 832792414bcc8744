/*
 * Starts the editor as a separate process and hands back a poll that the caller runs later. start
 * builds the argument words and spawns program_ directly with the current environment. It returns
 * either a message saying the editor could not start, or an empty message with a poll. The poll
 * shares the child's pid through a shared_ptr: it answers nullopt while the editor runs, an empty
 * string once it ended with status 0 or can no longer be waited for, and a message for any other
 * end.
 */
#include "programs/vyn/EditorLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/InputFile.h"

extern char** environ;

namespace runs {

EditorLauncher::EditorLauncher(std::filesystem::path program) : program_(std::move(program)) {}

std::filesystem::path EditorLauncher::besideThisProgram() {
    std::error_code error;
    // Without a readable /proc/self/exe the folder is empty, so the result is the bare relative
    // name "vyn-editor".
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : self.parent_path()) / "vyn-editor";
}

frontend::EditorStart EditorLauncher::start(const std::filesystem::path& file, bool create) const {
    std::vector<std::string> words{program_.string()};
    if (create) words.emplace_back("--new");
    words.push_back(file.string());
    std::vector<char*> argv;
    // These point into words, which stays alive and unchanged until posix_spawn has used them; the
    // trailing nullptr ends argv.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself rather than setting errno, hence
    // strerror(error).
    if (const int error = ::posix_spawn(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ); error != 0) {
        return {"Cannot start the editor " + base::wholePath(program_.string()) + ": " + std::strerror(error), {}};
    }
    // Reaped by the poll that sees it end; an editor still open when vyn
    // ends goes on, its edits its own.
    auto child = std::make_shared<pid_t>(pid);
    const std::string program = base::wholePath(program_.string());
    return {"", [child, program]() -> std::optional<std::string> {
                if (*child <= 0) return std::string();
                int status = 0;
                const pid_t ended = ::waitpid(*child, &status, WNOHANG);
                if (ended == 0 || (ended < 0 && errno == EINTR)) return std::nullopt;
                *child = 0;
                if (ended < 0) return std::string();  // not ours to wait for any more
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::string();
                if (WIFEXITED(status)) {
                    return "The editor " + program + " ended with status " + std::to_string(WEXITSTATUS(status)) +
                           " (its message is on the terminal)";
                }
                return "The editor " + program + " ended by signal " +
                       std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            }};
}

}  // namespace runs
