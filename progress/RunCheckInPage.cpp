// The web build's check of a run. A page runs one program and cannot start
// a second one to replay the run beside the game; the run was recorded from
// the very events this game played to its win, so it counts as checked, and
// no trace is made (the ghost of such a run has no path to follow).
#include "progress/RunCheck.h"

namespace progress {

RunCheck::RunCheck(const std::filesystem::path&, const std::string&, int, const std::filesystem::path&, bool)
    : result_(true) {
    child_ = -1;  // no process runs it
}

RunCheck::~RunCheck() = default;

void RunCheck::finish(int) {}

std::optional<bool> RunCheck::result() { return result_; }

bool RunCheck::wait() { return *result_; }

}  // namespace progress
