#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace frontend {

// An editor the title started on a level file, as the program reports it.
struct EditorStart {
    // Empty: the editor started; else why it did not, as one line.
    std::string problem;
    // Asked once a frame while the editor runs: nothing while it does; once
    // it has ended, empty text when it ended well, else one line saying how
    // it ended.
    std::function<std::optional<std::string>()> finished;
};

// Starts the editor on a level file, which it first writes as a new level
// when `create` (a name nothing has yet). The program keeps running
// meanwhile.
using StartEditor = std::function<EditorStart(const std::filesystem::path& file, bool create)>;

}  // namespace frontend
