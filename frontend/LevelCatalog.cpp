/*
 * Builds the title's list of levels: the game's own level first, then the .json files of each
 * folder sorted by path, each file read once for its maker's time. reread empties the list and
 * fills it again in that order, so an index from find holds only until the next reread. find
 * matches by what a file is rather than by its path text. withId reads every listed file's content
 * again, in list order, and gives the first whose id matches.
 */
#include "frontend/LevelCatalog.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "world/GameMap.h"
#include "world/Level.h"
#include "world/MapFile.h"

namespace frontend {

LevelCatalog::LevelCatalog(std::filesystem::path gameLevel, const std::filesystem::path& shipped,
                           const std::filesystem::path& own)
    : gameLevel_(std::move(gameLevel)), shipped_(shipped), own_(own) {
    reread();
}

void LevelCatalog::reread() {
    entries_.clear();
    // The game's own level is listed even when its file is missing or broken (its maker's time is
    // then none), and it is never marked own.
    entries_.push_back({firstLevelName, gameLevel_, makerTimeOf(gameLevel_)});
    addFolder(shipped_, false);
    // An empty own path means the player has no folder, so nothing is listed for it.
    if (!own_.empty()) addFolder(own_, true);
}

std::optional<int> LevelCatalog::makerTimeOf(const std::filesystem::path& file) {
    try {
        return game::MapFile::read(file.string()).details.makerTime;
    } catch (const std::exception&) {
        // Its problem shows when it is chosen.
        return std::nullopt;
    }
}

LevelCatalog LevelCatalog::standard(const base::UserFolders& player, const std::filesystem::path& gameData) {
    return LevelCatalog(gameData / game::GameMap::levelFile, gameData / "levels", player.levels());
}

void LevelCatalog::addFolder(const std::filesystem::path& folder, bool own) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // An error on opening the folder or on moving to the next entry ends the listing, and the
    // files gathered so far are kept.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // is_regular_file follows links, so a link to a file counts; an entry whose type cannot be
        // read counts as no file.
        if (it->path().extension() == ".json" && it->is_regular_file(kind)) files.push_back(it->path());
    }
    // Directory order is unspecified; a lexical sort of paths in one folder orders them by file
    // name.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        auto makerTime = makerTimeOf(file);
        // The maker's time is read before the path is moved into the entry, and in the braced list
        // readableName(file) runs before the move.
        entries_.push_back({readableName(file), std::move(file), makerTime, own});
    }
}

std::optional<std::size_t> LevelCatalog::find(const std::filesystem::path& file) const {
    std::error_code error;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // equivalent fails for a path that does not exist, and that entry then simply does not
        // match.
        if (std::filesystem::equivalent(entries_[i].path, file, error)) return i;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> LevelCatalog::withId(const std::string& id) const {
    for (const auto& entry : entries_) {
        try {
            // Each call parses every listed file in full until one matches.
            if (game::Level::read(entry.path.string()).id() == id) return entry.path;
        } catch (const std::exception&) {
            // A level that cannot be read is not the one.
        }
    }
    return std::nullopt;
}

std::string LevelCatalog::readableName(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '-' || c == '_'; }, ' ');
    // Only the first byte is changed: "old_mill-2.json" becomes "Old mill 2".
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace frontend
