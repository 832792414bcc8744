#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "components/Item.h"
#include "editing/CellLine.h"
#include "world/GameMap.h"

namespace editing {

// What one cell of a layer holds: filled or not, and its value when filled
// (a loaded block's true, an added block's null, a shard's Item).
template <typename T>
struct Held {
    bool filled = false;
    std::shared_ptr<T> value;
};

// One cell of the map as an edit finds or leaves it, in every layer an
// edit of its kind touches.
struct CellContents {
    Held<bool> block;
    Held<components::Item> shard;
    Held<bool> listedShard;

    // The cell's contents in the layers of one kind of edit; the cell must
    // lie in the supported area.
    [[nodiscard]] static CellContents read(const game::GameMap& map, game::CellChange::Layer layer, Cell cell);
    // Puts them back in those layers.
    void write(game::GameMap& map, game::CellChange::Layer layer, Cell cell) const;
};

// One cell changed by an edit, with what it held before and after.
struct CellEdit {
    game::CellChange::Layer layer;
    Cell cell;
    CellContents before;
    CellContents after;
};

// Every cell of the three layers, as a reload finds or leaves them.
struct LayerCells {
    std::unordered_map<std::int32_t, std::shared_ptr<bool>> blocks;
    std::unordered_map<std::int32_t, std::shared_ptr<components::Item>> shards;
    std::unordered_map<std::int32_t, std::shared_ptr<bool>> listedShards;

    [[nodiscard]] static LayerCells read(const game::GameMap& map);
    void write(game::GameMap& map) const;
};

// One step of the history: the cells a click or a drag changed, or a
// reload with the layers before and after it. Undone and redone as a whole.
struct EditStep {
    struct Reload {
        LayerCells before;
        LayerCells after;
    };

    // Tells the steps apart for the saved mark; never reused.
    std::uint64_t id = 0;
    std::vector<CellEdit> cells;
    std::optional<Reload> reload;

    // Leaves the map as the step found it (forward false) or left it
    // (forward true), and announces it: each changed cell on
    // cellChangeSignal (in the reverse order when undoing), a reload on
    // reloadSignal.
    void apply(const std::shared_ptr<game::GameMap>& map, bool forward) const;
};

}  // namespace editing
