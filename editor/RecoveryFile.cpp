/*
 * Checks, writes and removes the level's recovery file: exists and remove turn filesystem errors
 * into false or nothing, while keep writes the map's whole text.
 */
#include "editor/RecoveryFile.h"

#include <system_error>

#include "base/FileWriter.h"

namespace editor {

bool RecoveryFile::exists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(path_, error);
}

void RecoveryFile::keep(const game::GameMap& map) const { base::writeWholeFile(path_, map.fileText()); }

void RecoveryFile::remove() const {
    std::error_code error;
    std::filesystem::remove(path_, error);
}

}  // namespace editor
