#include "editor/RecoveryFile.h"

#include <system_error>

#include "base/FileWriter.h"
#include "world/MapFile.h"

namespace editor {

bool RecoveryFile::exists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(path_, error);
}

void RecoveryFile::keep(const game::GameMap& map) const {
    base::writeWholeFile(path_, game::MapFile::format(map.blocks->toArray(), map.levelItems->toArray(), map.details));
}

void RecoveryFile::remove() const {
    std::error_code error;
    std::filesystem::remove(path_, error);
}

}  // namespace editor
