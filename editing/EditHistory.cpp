/*
 * Records edits of one map as undoable steps. edit reads a cell before and after a change, appends
 * the pair to the current step and announces the cell, while a reload snapshots whole layers
 * instead. Undo and redo move the last step between the done and undone lists and replay it with
 * EditStep::apply. A drag shares one step, which its first cell that really changes opens.
 */
#include "editing/EditHistory.h"

#include <utility>

namespace editing {

EditHistory::EditHistory(std::shared_ptr<game::GameMap> map) : map_(std::move(map)) {}

// A new step empties the redo list and takes the next id. Ids never repeat, so the saved mark
// can't match a later step.
EditStep& EditHistory::stepFor(bool newStep) {
    if (newStep) {
        undone_.clear();
        done_.push_back(EditStep{++lastId_, {}, std::nullopt});
    }
    return done_.back();
}

template <typename Change>
bool EditHistory::edit(Layer layer, Cell cell, bool newStep, const Change& change) {
    if (!game::CellHash::isSupported(cell.x, cell.y)) return false;
    CellContents before = CellContents::read(*map_, layer, cell);
    // An unchanged cell leaves the history and the listeners untouched, because the step is only
    // fetched or made once something changed.
    if (!change()) return false;
    stepFor(newStep).cells.push_back({layer, cell, std::move(before), CellContents::read(*map_, layer, cell)});
    // Only this cell changed: its listeners redraw it alone.
    map_->cellChangeSignal->dispatch(map_, {layer, cell.x, cell.y});
    return true;
}

bool EditHistory::toggleBlock(Cell cell) {
    endDrag();
    return edit(Layer::blocks, cell, true, [&] {
        map_->blocks->toggleFilled(cell.x, cell.y);
        return true;
    });
}

bool EditHistory::toggleShard(Cell cell) {
    endDrag();
    return edit(Layer::items, cell, true, [&] {
        map_->toggleItem(cell.x, cell.y);
        return true;
    });
}

void EditHistory::beginDrag(Layer layer, Cell cell) {
    endDrag();
    const bool toggled = layer == Layer::blocks ? toggleBlock(cell) : toggleShard(cell);
    const bool filled =
        layer == Layer::blocks ? map_->blocks->isFilled(cell.x, cell.y) : map_->items->isFilled(cell.x, cell.y);
    // A first cell outside the area makes toggled false, so the drag fills. recorded is true
    // exactly when the toggle already opened a step for the drag's later cells to join.
    drag_ = Drag{layer, !toggled || filled, cell, toggled};
}

void EditHistory::dragTo(Cell cell) {
    if (!drag_) return;
    Drag& drag = *drag_;
    for (const Cell crossed : cellLine(drag.last, cell)) {
        const bool changed = edit(drag.layer, crossed, !drag.recorded, [&] {
            if (drag.layer == Layer::blocks) {
                if (map_->blocks->isFilled(crossed.x, crossed.y) == drag.fill) return false;
                map_->blocks->setFilled(crossed.x, crossed.y, drag.fill);
            } else {
                if (map_->items->isFilled(crossed.x, crossed.y) == drag.fill) return false;
                map_->toggleItem(crossed.x, crossed.y);
            }
            return true;
        });
        drag.recorded = drag.recorded || changed;
    }
    drag.last = cell;
}

void EditHistory::endDrag() { drag_.reset(); }

void EditHistory::reload() {
    replaceFrom(map_->path);
    markSaved();
}

void EditHistory::restore(const std::string& file) { replaceFrom(file); }

void EditHistory::replaceFrom(const std::string& file) {
    endDrag();
    // The layers are read first, and the step is made only after reloadFrom returns, so a throwing
    // reload adds nothing to the history.
    LayerCells before = LayerCells::read(*map_);
    map_->reloadFrom(file);
    EditStep& step = stepFor(true);
    step.reload = EditStep::Reload{std::move(before), LayerCells::read(*map_)};
}

void EditHistory::applyLast(std::vector<EditStep>& from, std::vector<EditStep>& to, bool forward) {
    to.push_back(std::move(from.back()));
    from.pop_back();
    to.back().apply(map_, forward);
}

bool EditHistory::undo() {
    endDrag();
    if (done_.empty()) return false;
    applyLast(done_, undone_, false);
    return true;
}

bool EditHistory::redo() {
    endDrag();
    if (undone_.empty()) return false;
    applyLast(undone_, done_, true);
    return true;
}

}  // namespace editing
