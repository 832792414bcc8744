/*
 * Takes mouse and key events from the key poller's display object and turns them into edits of the
 * first map node. All edits go through `history`, which editedMap creates for that map. A click
 * starts a drag: `dragPoint_` holds the pointer's last world point and `dragEnd_` holds the
 * release that ends it. Moves extend the drag along every crossed cell, and the matching release
 * closes it. Keys undo, redo, save or reload. After these, `changed` is called, and `told` carries
 * lines for the maker. Leaving the engine ends any drag and drops the listeners.
 */
#include "systems/rules/MapEditSystem.h"

#include <exception>
#include <string>
#include <utility>

#include "base/Trace.h"
#include "components/Item.h"
#include "display/events/KeyboardEvent.h"
#include "display/events/MouseEvent.h"
#include "editing/CellLine.h"
#include "world/LevelCheck.h"

namespace systems {

using gfx::events::KeyboardEvent;
using gfx::events::MouseEvent;

MapEditSystem::MapEditSystem(std::shared_ptr<game::GameConfig> config, std::shared_ptr<game::KeyPoll> keyPoll)
    : keyPoll(std::move(keyPoll)), config(std::move(config)) {}

void MapEditSystem::update(double) {}

void MapEditSystem::addToEngine(ecs::core::Engine& engine) {
    maps = engine.getNodeList<components::MapNode>();
    cameras = engine.getNodeList<components::CameraNode>();
    // Drops any listeners from an earlier addToEngine before connecting new ones. If the display
    // object is gone, no listeners are connected and the system receives no input.
    stopListening();
    if (auto object = keyPoll->dispObj.lock()) {
        const auto listen = [&](const std::string& type, void (MapEditSystem::*handler)(const gfx::events::EventPtr&)) {
            return object->connectEventListener(type, {this, handler});
        };
        onMouseDown_ = listen(MouseEvent::MOUSE_DOWN, &MapEditSystem::didClick);
        // Both buttons go to didClick, which tells them apart by the event's type. Both releases
        // go to didRelease, which checks the type against `dragEnd_`.
        onRightMouseDown_ = listen(MouseEvent::RIGHT_MOUSE_DOWN, &MapEditSystem::didClick);
        onMouseMove_ = listen(MouseEvent::MOUSE_MOVE, &MapEditSystem::didMove);
        onMouseUp_ = listen(MouseEvent::MOUSE_UP, &MapEditSystem::didRelease);
        onRightMouseUp_ = listen(MouseEvent::RIGHT_MOUSE_UP, &MapEditSystem::didRelease);
        onKeyDown_ = listen(KeyboardEvent::KEY_DOWN, &MapEditSystem::didPressKey);
    }
}

void MapEditSystem::removeFromEngine(ecs::core::Engine&) {
    // A drag does not outlive the system's time in the engine.
    if (history) history->endDrag();
    dragPoint_.reset();
    maps = nullptr;
    cameras = nullptr;
    stopListening();
}

void MapEditSystem::stopListening() {
    onMouseDown_.disconnect();
    onRightMouseDown_.disconnect();
    onMouseMove_.disconnect();
    onMouseUp_.disconnect();
    onRightMouseUp_.disconnect();
    onKeyDown_.disconnect();
}

std::shared_ptr<game::GameMap> MapEditSystem::editedMap() {
    if (maps == nullptr || maps->head == nullptr) return nullptr;
    const auto& map = maps->head->map;
    // A map node other than the history's own gets a fresh history, so edits made on the earlier
    // map can no longer be undone.
    if (!history || history->map() != map) history = std::make_shared<editing::EditHistory>(map);
    return map;
}

std::pair<double, double> MapEditSystem::worldAt(double stageX, double stageY, const gfx::geom::Point& cameraPosition,
                                                 double zoom) const {
    // The camera's position is drawn at the middle of the play area, and
    // the view is scaled about it.
    const auto center = config->screenCenter();
    // Example: centre (400, 300), camera at (1000, 500), zoom 2. The stage point (500, 300) is 100
    // right of centre, which is 50 world units, giving (1050, 500).
    return {cameraPosition.x + (stageX - center->x) / zoom, cameraPosition.y + (stageY - center->y) / zoom};
}

std::pair<std::int32_t, std::int32_t> MapEditSystem::cellAt(double stageX, double stageY,
                                                            const gfx::geom::Point& cameraPosition, double zoom) const {
    const auto [x, y] = worldAt(stageX, stageY, cameraPosition, zoom);
    const editing::Cell cell = editing::cellAt(x, y);
    return {cell.x, cell.y};
}

std::optional<std::pair<double, double>> MapEditSystem::pointer(const gfx::events::EventPtr& event) const {
    const auto* mouse = dynamic_cast<const MouseEvent*>(event.get());
    // A non-mouse event, or no camera node, gives no point, and every handler then does nothing.
    if (mouse == nullptr || cameras == nullptr || cameras->head == nullptr) return std::nullopt;
    const auto& camera = *cameras->head;
    return worldAt(mouse->stageX, mouse->stageY, *camera.position->position, camera.camera->zoom);
}

void MapEditSystem::didClick(const gfx::events::EventPtr& event) {
    const auto map = editedMap();
    const auto point = pointer(event);
    // Past this check editedMap has made `history`, so the calls below may use it.
    if (map == nullptr || !point) return;
    const editing::Cell cell = editing::cellAt(point->first, point->second);
    const auto cx = cell.x;
    const auto cy = cell.y;
// GCC 12 with optimisation reports an overlapping copy inside the standard
// library's string concatenation (a known false positive of -Wrestrict).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    base::trace("MapEditSystem", 73, "[" + std::to_string(cx) + "," + std::to_string(cy) + "]");
#pragma GCC diagnostic pop

    // The layers key cells by a hash that only covers a bounded area;
    // a cell beyond it could not be stored or saved.
    if (!game::CellHash::isSupported(cx, cy)) VYN_TRACE("cell outside the map's area, not edited");
    // Any other type reaching here is the right button, which edits the items layer.
    const bool left = event->type == MouseEvent::MOUSE_DOWN;
    // The click's toggle is the drag's first cell: one step for both.
    history->beginDrag(left ? game::CellChange::Layer::blocks : game::CellChange::Layer::items, cell);
    dragPoint_ = point;
    // Remembers which release ends this drag, so letting go of the other button leaves it running.
    dragEnd_ = left ? MouseEvent::MOUSE_UP : MouseEvent::RIGHT_MOUSE_UP;
    announce();
}

void MapEditSystem::didMove(const gfx::events::EventPtr& event) {
    const auto point = pointer(event);
    // Moves before a click, after the release, or once the history no longer reports a drag are
    // ignored.
    if (!dragPoint_ || !point || !history || !history->dragging()) return;
    // Every cell between the two readings, however fast the pointer went.
    const auto cells = editing::cellLine(dragPoint_->first, dragPoint_->second, point->first, point->second);
    for (const editing::Cell cell : cells) history->dragTo(cell);
    dragPoint_ = point;
    if (cells.size() > 1) announce();
}

void MapEditSystem::didRelease(const gfx::events::EventPtr& event) {
    // A release of the other button, or one with no drag under way, is ignored.
    if (!dragPoint_ || event->type != dragEnd_) return;
    dragPoint_.reset();
    if (history) history->endDrag();
}

bool MapEditSystem::save() {
    const auto map = editedMap();
    if (map == nullptr) return false;
    // The layers are read once, so the check and the file see the same cells.
    const auto blocks = map->blocks->toArray();
    const auto items = map->levelItems->toArray();
    const auto problems = game::levelProblems(blocks, items);
    for (const std::string& problem : problems) tell("Saved with a problem: " + problem);
    // A maker's time was won on the cells as they were saved before.
    const auto makerTime = map->details.makerTime;
    // The old maker time is kept in `makerTime` so a failed write can put it back below.
    if (history->unsaved()) map->details.makerTime.reset();
    try {
        map->save(blocks, items);
    } catch (const std::exception& error) {
        // The map keeps its layers: report and go on editing rather than
        // end the program with unsaved edits.
        VYN_TRACE(error.what());
        tell(error.what());
        map->details.makerTime = makerTime;
        return false;
    }
    history->markSaved();
    // When problems were found, their lines stand in for the "Saved" line.
    if (problems.empty()) tell("Saved " + map->path);
    announce();
    return true;
}

void MapEditSystem::didPressKey(const gfx::events::EventPtr& event) {
    const auto map = editedMap();
    const auto* key = dynamic_cast<const KeyboardEvent*>(event.get());
    if (map == nullptr || key == nullptr) return;
    if (key->ctrlKey) {
        // Ctrl+Y or Ctrl+Shift+Z redoes and a bare Ctrl+Z undoes. Any other Ctrl key, including
        // Ctrl+O and Ctrl+R, returns without saving, reloading or announcing.
        const bool redo = key->keyCode == redoKey || (key->keyCode == undoKey && key->shiftKey);
        if (redo) {
            history->redo();
        } else if (key->keyCode == undoKey) {
            history->undo();
        } else {
            return;
        }
        // Dropping the drag point stops a later move from painting on from a point taken before
        // the undo or redo.
        dragPoint_.reset();
        announce();
        return;
    }
    if (key->keyCode == saveKey) {
        save();
    } else if (key->keyCode == reloadKey) {
        try {
            history->reload();
        } catch (const std::exception& error) {
            VYN_TRACE(error.what());
            tell(error.what());
            // A failed reload keeps the drag point and announces nothing, as the map has not
            // changed.
            return;
        }
        dragPoint_.reset();
        announce();
    }
}

void MapEditSystem::tell(const std::string& line) const {
    // With no callback set, tell and announce do nothing.
    if (told) told(line);
}

void MapEditSystem::announce() const {
    if (changed) changed();
}

}  // namespace systems
