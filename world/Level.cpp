/*
 * Builds a level's maps from its path, or from contents read ahead and held in a shared optional,
 * so every copy of a Level sees the same single read.
 */
#include "world/Level.h"

#include <utility>

#include "world/LevelId.h"

namespace game {

Level Level::read(std::string path) {
    Level level(std::move(path));
    level.readAhead_ = std::make_shared<std::optional<LevelContents>>(GameMap::read(level.path_));
    return level;
}

Level Level::readToKeep(std::string path) {
    Level level = read(std::move(path));
    level.kept_ = true;
    return level;
}

Level Level::ofContents(std::string path, LevelContents contents) {
    Level level(std::move(path));
    level.readAhead_ = std::make_shared<std::optional<LevelContents>>(std::move(contents));
    level.kept_ = true;
    return level;
}

std::string Level::id() const {
    if (readAhead_ && readAhead_->has_value()) return levelIdOf(**readAhead_);
    return levelIdOf(GameMap::read(path_));
}

std::shared_ptr<GameMap> Level::makeMap() const {
    if (kept_) return std::make_shared<GameMap>(path_, LevelContents(**readAhead_));
    if (readAhead_ && readAhead_->has_value()) {
        LevelContents contents = std::move(**readAhead_);
        // Emptying the shared optional makes every later map, from this Level or any copy of it,
        // read the file as it is then.
        readAhead_->reset();
        return std::make_shared<GameMap>(path_, std::move(contents));
    }
    return std::make_shared<GameMap>(path_);
}

}  // namespace game
