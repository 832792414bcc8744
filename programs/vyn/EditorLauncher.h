#pragma once

#include <filesystem>

#include "frontend/EditorStart.h"

namespace runs {

// Starts vyn-editor on a level file for the title, as a process of its own
// that vyn does not wait for: its end is seen by a poll once a frame. The
// program is started directly, never through a shell, so that a file name
// is one word whatever it holds.
class EditorLauncher {
public:
    // program: the editor to start.
    explicit EditorLauncher(std::filesystem::path program);

    // vyn-editor in the folder of this program's own executable, where the
    // two are built and installed side by side.
    [[nodiscard]] static std::filesystem::path besideThisProgram();

    // Starts `program FILE`, or `program --new FILE` when create.
    [[nodiscard]] frontend::EditorStart start(const std::filesystem::path& file, bool create) const;

private:
    std::filesystem::path program_;
};

}  // namespace runs
