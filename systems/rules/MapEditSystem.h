#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "components/CameraNode.h"
#include "creator/GameConfig.h"
#include "display/events/Event.h"
#include "display/events/EventDispatcher.h"
#include "ecs/core/Engine.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/System.h"
#include "editing/EditHistory.h"
#include "input/KeyPoll.h"
#include "input/Keys.h"
#include "world/GameMap.h"
#include "world/MapNode.h"

namespace systems {

// The level editor's hands on the map. While it is in an engine, a left
// click toggles the solid cell under the pointer and a right click a shard
// there; holding the button and moving paints (or erases, when the first
// cell was emptied) every cell the pointer crosses. Ctrl+Z undoes,
// Ctrl+Shift+Z or Ctrl+Y redoes, R reloads the level file and O saves it,
// after checking it. Every edit is announced on the map's cellChangeSignal,
// naming the cell, so that the map's picture follows at once (a reload
// announces itself on reloadSignal). It works from input events only; its
// update does nothing. The game does not add it.
class MapEditSystem : public ecs::core::System {
public:
    static constexpr double cellSize = game::GameMap::cellSize;
    static constexpr int reloadKey = game::keys::R;
    static constexpr int saveKey = game::keys::O;
    static constexpr int undoKey = game::keys::Z;
    static constexpr int redoKey = game::keys::Y;

    // The first camera gives the view's position and zoom. Null outside an
    // engine.
    std::shared_ptr<ecs::core::NodeList<components::CameraNode>> cameras;
    // The first map is edited. Null outside an engine.
    std::shared_ptr<ecs::core::NodeList<components::MapNode>> maps;
    // Its display object delivers the mouse and key events.
    std::shared_ptr<game::KeyPoll> keyPoll;
    std::shared_ptr<game::GameConfig> config;
    // The edits of the map, to undo and redo: made for the first map the
    // system meets, and kept while it leaves the engine and comes back to
    // the same map (the editor's test play).
    std::shared_ptr<editing::EditHistory> history;
    // Called after each edit, undo, redo, reload and save: whatever shows
    // the map's state (the window's title) follows it.
    std::function<void()> changed;
    // A line for the maker: a problem found before a save, or a save or
    // reload that failed.
    std::function<void(const std::string&)> told;

    MapEditSystem(std::shared_ptr<game::GameConfig> config, std::shared_ptr<game::KeyPoll> keyPoll);

    MapEditSystem(const MapEditSystem&) = delete;
    MapEditSystem& operator=(const MapEditSystem&) = delete;

    void update(double time) override;
    void removeFromEngine(ecs::core::Engine& engine) override;
    void addToEngine(ecs::core::Engine& engine) override;
    // "mouseDown" toggles a block, "rightMouseDown" a shard, in the cell
    // under the pointer, and starts a drag; both trace the cell. A cell the
    // map cannot store is traced and left alone.
    virtual void didClick(const gfx::events::EventPtr& event);
    // The drag goes on through every cell between the last pointer
    // position and this one.
    void didMove(const gfx::events::EventPtr& event);
    // The drag ends when its button comes up.
    void didRelease(const gfx::events::EventPtr& event);
    // R reloads, O saves, Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo. A
    // file that cannot be read or written is reported in a trace line and
    // told, and the map in memory stays as it was, so no edit is lost.
    virtual void didPressKey(const gfx::events::EventPtr& event);

    // Checks the level and saves it; a level with problems is saved too,
    // and each problem is told. Returns whether the file was written.
    bool save();

    // The world point under a stage point, seen from a camera at
    // cameraPosition with a zoom on a play area of config's size.
    [[nodiscard]] std::pair<double, double> worldAt(double stageX, double stageY,
                                                    const gfx::geom::Point& cameraPosition, double zoom = 1) const;
    // The cell under a stage point, seen from a camera at cameraPosition
    // on a play area of config's size.
    std::pair<std::int32_t, std::int32_t> cellAt(double stageX, double stageY, const gfx::geom::Point& cameraPosition,
                                                 double zoom = 1) const;

private:
    void stopListening();
    // The map being edited and its history, or null outside an engine.
    [[nodiscard]] std::shared_ptr<game::GameMap> editedMap();
    // The world point under the mouse event, if there is a camera.
    [[nodiscard]] std::optional<std::pair<double, double>> pointer(const gfx::events::EventPtr& event) const;
    void tell(const std::string& line) const;
    void announce() const;

    // The pointer's last world point while a drag goes on.
    std::optional<std::pair<double, double>> dragPoint_;
    // The button that started it: MouseEvent::MOUSE_UP or RIGHT_MOUSE_UP
    // ends it.
    std::string dragEnd_;

    // The mouse and key listeners on the key poller's display object, while
    // the system is in an engine (or until it is destroyed).
    base::Connection onMouseDown_;
    base::Connection onRightMouseDown_;
    base::Connection onMouseMove_;
    base::Connection onMouseUp_;
    base::Connection onRightMouseUp_;
    base::Connection onKeyDown_;
};

}  // namespace systems
