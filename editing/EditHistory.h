#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/CellLine.h"
#include "editing/EditStep.h"
#include "world/GameMap.h"

namespace editing {

// The editor's edits of one map, kept so that each can be undone and
// redone, without limit. A click is one step, a whole drag is one, a reload
// is one. Every change is announced as an edit announces it: each changed
// cell on the map's cellChangeSignal, a reload on its reloadSignal. A step
// keeps only the cells it changed, so making, undoing and redoing it costs
// in proportion to those cells (a reload's, to the level's size: it reads
// the file). Cells outside the area the map can store are left alone.
class EditHistory {
public:
    using Layer = game::CellChange::Layer;

    explicit EditHistory(std::shared_ptr<game::GameMap> map);

    [[nodiscard]] const std::shared_ptr<game::GameMap>& map() const { return map_; }

    // A left click: fills the solid cell or empties it (a block added by an
    // edit holds null). Returns whether the cell changed.
    bool toggleBlock(Cell cell);
    // A right click: shows a new shard in the cell or takes it away, in
    // both the shards to collect and the level's shard cells
    // (GameMap::toggleItem). Returns whether the cell changed.
    bool toggleShard(Cell cell);

    // Starts a drag on a layer by toggling its first cell: the drag then
    // fills the cells it crosses if that cell became filled, and empties
    // them if it became empty (a first cell outside the map's area fills).
    // Ends a drag still going on.
    void beginDrag(Layer layer, Cell cell);
    // Carries the drag on to cell through every cell the line between the
    // centres of the last cell and this one crosses. The drag only fills or
    // only empties, so it changes each cell at most once; a caller that follows the pointer's exact path
    // passes the cells of cellLine one by one. Does nothing without a drag.
    void dragTo(Cell cell);
    // The drag becomes one step (none when it changed nothing).
    void endDrag();
    [[nodiscard]] bool dragging() const { return drag_.has_value(); }

    // Reads the map's file again (GameMap::reload) as a step, keeping the
    // layers as they were for undo; the map then holds what the file holds,
    // so it counts as saved. On a fault in the file throws as reload does,
    // and neither the map nor the history changes.
    void reload();
    // Takes the cells of another level file (edits kept aside, not saved)
    // as a step, as reload does; the map's own file is not read, and the
    // map then differs from it.
    void restore(const std::string& file);

    // Each ends a drag first. They return whether there was a step to undo
    // or redo. A new edit drops the steps left to redo.
    bool undo();
    bool redo();
    [[nodiscard]] bool canUndo() const { return !done_.empty(); }
    [[nodiscard]] bool canRedo() const { return !undone_.empty(); }

    // The map now holds what its file holds (the caller saved it).
    void markSaved() { savedId_ = currentId(); }
    // Whether the map differs from what was last saved, by the history's
    // steps: an edit and its undo leave it saved.
    [[nodiscard]] bool unsaved() const { return savedId_ != currentId(); }

private:
    struct Drag {
        Layer layer;
        bool fill;
        Cell last;
        // Whether this drag has a step of its own on the done list yet.
        bool recorded = false;
    };

    // Makes a change through change() and records it in the step being
    // made, when the cell lies in the map's area and change() altered it.
    template <typename Change>
    bool edit(Layer layer, Cell cell, bool newStep, const Change& change);
    // The step a change is recorded in: a new one on the done list (which
    // drops the steps left to redo) or the last one.
    EditStep& stepFor(bool newStep);
    // A reload's step, from file.
    void replaceFrom(const std::string& file);
    void applyLast(std::vector<EditStep>& from, std::vector<EditStep>& to, bool forward);
    [[nodiscard]] std::uint64_t currentId() const { return done_.empty() ? 0 : done_.back().id; }

    std::shared_ptr<game::GameMap> map_;
    std::vector<EditStep> done_;
    std::vector<EditStep> undone_;
    std::optional<Drag> drag_;
    std::uint64_t lastId_ = 0;
    std::uint64_t savedId_ = 0;
};

}  // namespace editing
