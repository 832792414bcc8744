/*
 * Snapshots and restores map cells for the edit history. read captures what a cell holds in each
 * layer an edit touches, and write puts it back. apply replays a step's before or after states,
 * then dispatches the matching signal.
 */
#include "editing/EditStep.h"

#include <algorithm>

namespace editing {

namespace {

using Layer = game::CellChange::Layer;

template <typename T>
Held<T> heldAt(const game::GameMapLayer<T>& layer, Cell cell) {
    const auto found = layer.cells.find(game::CellHash::locationHash(cell.x, cell.y));
    // An absent cell reads as unfilled with a null value, so restoring it passes filled false to
    // setFilled.
    if (found == layer.cells.end()) return {};
    return {true, found->second};
}

template <typename T>
void restore(game::GameMapLayer<T>& layer, Cell cell, const Held<T>& held) {
    layer.setFilled(cell.x, cell.y, held.filled, held.value);
}

}  // namespace

CellContents CellContents::read(const game::GameMap& map, Layer layer, Cell cell) {
    CellContents contents;
    if (layer == Layer::blocks) {
        contents.block = heldAt(*map.blocks, cell);
    } else {
        contents.shard = heldAt(*map.items, cell);
        contents.listedShard = heldAt(*map.levelItems, cell);
    }
    return contents;
}

void CellContents::write(game::GameMap& map, Layer layer, Cell cell) const {
    if (layer == Layer::blocks) {
        restore(*map.blocks, cell, block);
    } else {
        restore(*map.items, cell, shard);
        restore(*map.levelItems, cell, listedShard);
    }
}

LayerCells LayerCells::read(const game::GameMap& map) {
    return {map.blocks->cells, map.items->cells, map.levelItems->cells};
}

void LayerCells::write(game::GameMap& map) const {
    map.blocks->cells = blocks;
    map.items->cells = shards;
    map.levelItems->cells = listedShards;
}

void EditStep::apply(const std::shared_ptr<game::GameMap>& map, bool forward) const {
    // A reload swaps every layer's whole cell map at once and sends one reloadSignal instead of
    // per-cell signals.
    if (reload) {
        (forward ? reload->after : reload->before).write(*map);
        map->reloadSignal->dispatch(map);
        return;
    }
    const auto announce = [&](const CellEdit& edit) {
        (forward ? edit.after : edit.before).write(*map, edit.layer, edit.cell);
        map->cellChangeSignal->dispatch(map, {edit.layer, edit.cell.x, edit.cell.y});
    };
    if (forward) {
        for (const CellEdit& edit : cells) announce(edit);
    } else {
        // Undoing in reverse lets a cell listed twice end at its earliest before-state.
        std::for_each(cells.rbegin(), cells.rend(), announce);
    }
}

}  // namespace editing
