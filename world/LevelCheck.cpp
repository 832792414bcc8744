/*
 * Checks a level's block and shard cell lists for what would stop it being played or saved.
 * cellsOf turns each entry into whole cell coordinates and splits them into a set of supported
 * cells, which drops duplicates, and a count of unsupported ones with the first of them kept.
 * levelProblems then adds one sentence per problem found.
 */
#include "world/LevelCheck.h"

#include <cstdint>
#include <set>
#include <utility>

#include "base/Truncate.h"
#include "components/Item.h"
#include "world/CellHash.h"
#include "world/StartCell.h"

namespace game {

namespace {

// The supported cells of a layer's entries, each once, as a layer stores
// them; the entries beyond the supported area are counted, the first kept.
struct Cells {
    std::set<std::pair<std::int32_t, std::int32_t>> supported;
    std::size_t unsupported = 0;
    MapFile::CellPair firstUnsupported{};
};

Cells cellsOf(const MapFile::Entries& entries) {
    Cells cells;
    for (const MapFile::CellPair& entry : entries) {
        const std::int32_t x = base::truncate(entry[0]);
        const std::int32_t y = base::truncate(entry[1]);
        if (CellHash::isSupported(x, y)) {
            cells.supported.emplace(x, y);
        } else if (cells.unsupported++ == 0) {
            cells.firstUnsupported = entry;
        }
    }
    return cells;
}

// The wording follows the count: 1 gives "block lies", 3 gives "blocks lie".
std::string outsideProblem(const Cells& cells, const char* one, const char* many) {
    return std::to_string(cells.unsupported) + " " + (cells.unsupported == 1 ? one : many) +
           " outside the area a level file supports (|x| + |y| <= " + std::to_string(CellHash::supportedRange) +
           "), the first at " + MapFile::formatCell(cells.firstUnsupported);
}

}  // namespace

std::vector<std::string> levelProblems(const MapFile::Entries& blocks, const MapFile::Entries& items) {
    const Cells blockCells = cellsOf(blocks);
    const Cells shardCells = cellsOf(items);
    std::vector<std::string> problems;
    if (blockCells.supported.contains({startCell.x, startCell.y})) {
        problems.push_back("the start cell " +
                           MapFile::formatCell({static_cast<double>(startCell.x), static_cast<double>(startCell.y)}) +
                           " holds a block: the player would start inside it");
    }
    // Shards are counted as distinct supported cells, so two entries giving the same cell count
    // once and out-of-area ones not at all.
    const std::size_t shards = shardCells.supported.size();
    if (shards != components::Item::fullSet) {
        problems.push_back(std::to_string(components::Item::fullSet) + " shards are needed to win; this level has " +
                           std::to_string(shards));
    }
    if (blockCells.unsupported > 0) problems.push_back(outsideProblem(blockCells, "block lies", "blocks lie"));
    if (shardCells.unsupported > 0) problems.push_back(outsideProblem(shardCells, "shard lies", "shards lie"));
    return problems;
}

}  // namespace game
