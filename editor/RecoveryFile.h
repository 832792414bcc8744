#pragma once

#include <filesystem>
#include <string>

#include "world/GameMap.h"

namespace editor {

// Edits not yet saved, kept beside the level in a file of their own
// ("<level>.recovery", in the level file's form), so that closing the
// editor, or its end by a fault, loses none of them.
class RecoveryFile {
public:
    explicit RecoveryFile(const std::string& level) : path_(pathFor(level)) {}

    // The recovery file of a level file.
    [[nodiscard]] static std::string pathFor(const std::string& level) { return level + ".recovery"; }

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool exists() const;
    // Writes the map as it is now, crash-safe; throws std::runtime_error
    // naming the file when it cannot.
    void keep(const game::GameMap& map) const;
    // Removes it (the edits were saved or dropped); a file that is not
    // there is no fault.
    void remove() const;

private:
    std::string path_;
};

}  // namespace editor
