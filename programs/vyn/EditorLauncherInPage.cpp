// The web build's editor launcher. A page runs one program and can start no
// other: the title still offers to make and edit levels, as the desktop's
// does (so that a run played in the page replays on the desktop as it was
// played), and says where levels are made.
#include "programs/vyn/EditorLauncher.h"

#include <utility>

namespace runs {

EditorLauncher::EditorLauncher(std::filesystem::path program) : program_(std::move(program)) {}

std::filesystem::path EditorLauncher::besideThisProgram() { return "vyn-editor"; }

frontend::EditorStart EditorLauncher::start(const std::filesystem::path&, bool) const {
    return {"Levels are made in the editor of the desktop game, " + program_.string(), {}};
}

}  // namespace runs
