/*
 * Runs the level editor. An edit game, stripped of its play systems, shows the map, a
 * MapEditSystem edits it through an EditHistory, and EditView draws marks and messages over it.
 * Stage keys and mouse events move the EditCamera, which applyCamera copies into the game's camera
 * and world layer. Tab sets the edit game aside and starts a fresh game of the current contents in
 * a second layer, and ending the test resumes editing. Unsaved edits go to a recovery file
 * periodically, on quit and on destruction, and come back as an undoable step at the next begin.
 */
#include "editor/EditorDocument.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/Trace.h"
#include "components/Camera.h"
#include "components/Item.h"
#include "components/Player.h"
#include "components/Position.h"
#include "display/Stage.h"
#include "display/WindowTitle.h"
#include "display/events/KeyboardEvent.h"
#include "display/events/MouseEvent.h"
#include "editing/CellLine.h"
#include "editor/NewLevel.h"
#include "game/RunTimeText.h"
#include "game/SystemPriorities.h"
#include "input/Keys.h"
#include "world/MapFile.h"
#include "world/StartCell.h"

namespace editor {

namespace {

using gfx::events::Event;
using gfx::events::KeyboardEvent;
using gfx::events::MouseEvent;
using systems::SystemPriorities;

// How many frames pass between writes of the recovery file while edits are behind.
constexpr int framesBetweenKeeps = 60;

void removeAll(gfx::display::DisplayObjectContainer& container) {
    while (container.get_numChildren() > 0) container.removeChildAt(0);
}

}  // namespace

EditorDocument::EditorDocument(game::Level level, std::filesystem::path saveAsFolder)
    : DocumentClass(level), level_(std::move(level)), saveAsFolder_(std::move(saveAsFolder)) {}

// Keeps edits while the map still exists. It puts the old quit handler back, because the one set
// in begin captures this.
EditorDocument::~EditorDocument() {
    keepUnsavedEdits();
    if (auto* stage = get_stage(); stage != nullptr && quitBefore_) stage->onQuit = quitBefore_;
    // Ending a test resumes the edit game and re-adds the edit system before both are dropped.
    if (mode_ == Mode::testing) endTest();
    mapEdit_.reset();
    editGame_.reset();
    endGame();
}

std::shared_ptr<game::GameMap> EditorDocument::map() const {
    return mapEdit_ && mapEdit_->history ? mapEdit_->history->map() : nullptr;
}

// Order matters: the game starts before prepareEditing, and map() must exist before the recovery
// is opened from its path.
void EditorDocument::begin() {
    auto* stage = get_stage();
    editLayer_ = std::make_shared<gfx::display::Sprite>();
    testLayer_ = std::make_shared<gfx::display::Sprite>();
    view_ = std::make_shared<EditView>();
    addChild(editLayer_);
    addChild(testLayer_);
    addChild(view_);
    view_->place(stage->get_stageWidth(), stage->get_stageHeight());

    startGame(editLayer_, level_);
    editGame_ = get_game();
    prepareEditing();

    onFrame_ = connectEventListener(Event::ENTER_FRAME, {this, &EditorDocument::onFrame});
    onKeyDown_ = stage->connectEventListener(KeyboardEvent::KEY_DOWN, {this, &EditorDocument::onKeyDown});
    onMouseMove_ = stage->connectEventListener(MouseEvent::MOUSE_MOVE, {this, &EditorDocument::onMouse});
    onMiddleDown_ = stage->connectEventListener(MouseEvent::MIDDLE_MOUSE_DOWN, {this, &EditorDocument::onMouse});
    onMiddleUp_ = stage->connectEventListener(MouseEvent::MIDDLE_MOUSE_UP, {this, &EditorDocument::onMouse});
    onWheel_ = stage->connectEventListener(MouseEvent::MOUSE_WHEEL, {this, &EditorDocument::onMouse});
    // Closing the window keeps the unsaved edits before the program ends.
    quitBefore_ = stage->onQuit;
    stage->onQuit = [this] {
        keepUnsavedEdits();
        if (quitBefore_) quitBefore_();
    };

    recovery_.emplace(map()->path);
    if (recovery_->exists()) {
        try {
            // Applied as a step over the file's contents, so it stays unsaved until it is saved.
            mapEdit_->history->restore(recovery_->path());
            tell("Unsaved edits from last time are back, from " + recovery_->path() +
                 ": O saves them, Ctrl+Z goes back to the saved level.");
        } catch (const std::exception& error) {
            // Left where it is: nothing the maker kept is lost.
            VYN_TRACE(error.what());
            tell(std::string(error.what()) + " (left as it is)");
            // Without a recovery, keepUnsavedEdits writes nothing, so the file found is not
            // overwritten this session.
            recovery_.reset();
        }
    }
    showTitle();
}

void EditorDocument::prepareEditing() {
    auto& engine = *editGame_->engine;
    // Only the views stay: no clock, no control, no movement, and a camera
    // that follows no one.
    std::vector<std::shared_ptr<ecs::core::System>> stopped;
    // Collected first and removed afterwards, so the engine's list is not changed while it is
    // walked.
    for (const auto& system : engine.get_systems()) {
        if (system->priority <= SystemPriorities::CAMERA) stopped.push_back(system);
    }
    for (const auto& system : stopped) engine.removeSystem(system);
    // The clock and its lines belong to play.
    editGame_->hudLayer->set_visible(false);

    mapEdit_ = std::make_shared<systems::MapEditSystem>(editGame_->config, editGame_->keyPoll);
    mapEdit_->changed = [this] { onEdited(); };
    mapEdit_->told = [this](const std::string& line) { tell(line); };
    engine.addSystem(mapEdit_, SystemPriorities::INPUT_FLUSH);
    // Makes the history for the level's map now.
    mapEdit_->history = std::make_shared<editing::EditHistory>(engine.getNodeList<components::MapNode>()->head->map);

    // The view the game's camera settles on at the start: above the
    // player, never lower than 150 pixels over the ground line.
    if (auto player = editGame_->firstWith<components::Player>()) {
        const auto& at = *player->get<components::Position>()->position;
        // A player at y = -100 gives -150; one at -400 keeps -400.
        camera_.position = gfx::geom::Point(at.x, std::min(at.y, -150.0));
    }
    applyCamera();
}

// Copies the editor camera into the game's camera entity, then scales the world layer about the
// screen centre.
void EditorDocument::applyCamera() {
    if (!editGame_) return;
    if (auto camera = editGame_->firstWith<components::Camera>()) {
        *camera->get<components::Position>()->position = camera_.position;
        camera->get<components::Camera>()->zoom = camera_.zoom();
    }
    // The world is drawn about the middle of the play area at the zoom.
    const double zoom = camera_.zoom();
    const auto center = editGame_->config->screenCenter();
    editGame_->worldLayer->set_scaleX(zoom);
    editGame_->worldLayer->set_scaleY(zoom);
    // Offsetting by center × (1 − zoom) keeps the centre fixed: with center.x 400 and zoom 0.5 the
    // layer sits at 200, and world x 400 lands at 200 + 200 = 400.
    editGame_->worldLayer->set_x(center->x * (1 - zoom));
    editGame_->worldLayer->set_y(center->y * (1 - zoom));
}

void EditorDocument::onFrame(const gfx::events::EventPtr&) {
    if (mode_ != Mode::editing || !editGame_) return;
    const auto& keys = *editGame_->keyPoll;
    const double step = EditCamera::panSpeed;
    // Holding both arrows of an axis cancels to 0; one arrow gives ±panSpeed screen pixels.
    const double dx = (keys.isDown(game::keys::Right) ? step : 0) - (keys.isDown(game::keys::Left) ? step : 0);
    const double dy = (keys.isDown(game::keys::Down) ? step : 0) - (keys.isDown(game::keys::Up) ? step : 0);
    if (dx != 0 || dy != 0) camera_.panByScreen(dx, dy);
    applyCamera();

    EditView::Scene scene;
    scene.camera = &camera_;
    scene.width = editGame_->config->width;
    scene.height = editGame_->config->height;
    scene.grid = grid_;
    if (pointer_) {
        // The last pointer position, turned into world coordinates and then into the cell under
        // it.
        const auto [x, y] = mapEdit_->worldAt(pointer_->x, pointer_->y, camera_.position, camera_.zoom());
        scene.pointed = editing::cellAt(x, y);
    }
    // The count is the level's shard cells, against the full set needed.
    if (const auto edited = map()) scene.shards = static_cast<int>(edited->levelItems->cells.size());
    scene.shardsNeeded = components::Item::fullSet;
    view_->draw(scene);

    // Keeps the edits at most once every framesBetweenKeeps frames, and only while something is
    // behind.
    if (recoveryBehind_ && ++framesSinceKept_ >= framesBetweenKeeps) keepUnsavedEdits();
}

void EditorDocument::onMouse(const gfx::events::EventPtr& event) {
    const auto* mouse = dynamic_cast<const MouseEvent*>(event.get());
    if (mouse == nullptr) return;
    const gfx::geom::Point at(mouse->stageX, mouse->stageY);
    pointer_ = at;
    if (mode_ != Mode::editing) return;
    if (event->type == MouseEvent::MIDDLE_MOUSE_DOWN) {
        panFrom_ = at;
    } else if (event->type == MouseEvent::MIDDLE_MOUSE_UP) {
        panFrom_.reset();
    } else if (event->type == MouseEvent::MOUSE_WHEEL) {
        // A positive wheel delta zooms in one step; zero or negative zooms out.
        if (mouse->delta > 0) {
            camera_.zoomIn();
        } else {
            camera_.zoomOut();
        }
    } else if (panFrom_) {
        // The world follows the pointer, as if dragged by the hand.
        camera_.panByScreen(panFrom_->x - at.x, panFrom_->y - at.y);
        // The pan restarts from here, so each move pans only by its own distance: a move 10 pixels
        // right pans the view 10 left.
        panFrom_ = at;
    }
}

void EditorDocument::onKeyDown(const gfx::events::EventPtr& event) {
    const auto* key = dynamic_cast<const KeyboardEvent*>(event.get());
    // Key repeats are ignored, so a held key acts once.
    if (key == nullptr || key->repeat) return;
    if (mode_ == Mode::testing) {
        if (key->keyCode == game::keys::Tab || key->keyCode == game::keys::Escape) {
            endTest();
        } else if (key->keyCode == game::keys::R) {
            // Once more from the start.
            endTest();
            startTest();
        }
        return;
    }
    const int code = key->keyCode;
    if (code == game::keys::Tab) {
        startTest();
    } else if (key->ctrlKey && code == game::keys::S) {
        // Ctrl+Shift+S saves a copy; Ctrl+S saves through the edit system.
        if (key->shiftKey) {
            saveAs();
        } else {
            mapEdit_->save();
        }
    } else if (key->ctrlKey) {
        // Other Ctrl combinations stop here, so Ctrl+G or Ctrl+minus don't act as the plain keys.
        return;
    } else if (code == game::keys::G) {
        grid_ = !grid_;
    } else if (code == game::keys::Minus) {
        camera_.zoomOut();
    } else if (code == game::keys::Equals) {
        camera_.zoomIn();
    } else if (code == game::keys::Home) {
        showWholeLevel();
    }
}

// Fits the camera to the start cell, grown to hold every block and level shard cell: a block at
// cell (10, −3) pushes the right edge to 11 cells and the top to −3 cells.
void EditorDocument::showWholeLevel() {
    const auto edited = map();
    if (!edited) return;
    // The start cell and the ground line belong to every level's view.
    constexpr double cell = game::GameMap::cellSize;
    double left = game::startCell.x * cell;
    double top = game::startCell.y * cell;
    double right = left + cell;
    double bottom = top + cell;
    for (const auto* layer : {&*edited->blocks, &*edited->levelItems}) {
        for (const auto& [x, y] : layer->toArray()) {
            left = std::min(left, x * cell);
            top = std::min(top, y * cell);
            right = std::max(right, (x + 1) * cell);
            bottom = std::max(bottom, (y + 1) * cell);
        }
    }
    camera_.fit(left, top, right, bottom, editGame_->config->width, editGame_->config->height);
}

void EditorDocument::startTest() {
    const auto edited = map();
    if (!edited) return;
    // Editing stops: the edit system is removed, the edit game's ticks stop, and its layer and
    // marks are hidden.
    mode_ = Mode::testing;
    editGame_->engine->removeSystem(mapEdit_);
    editGame_->tickProvider->stop();
    editLayer_->set_visible(false);
    view_->set_visible(false);
    // Only a test begun on a saved level can set the maker's time.
    testOfSavedLevel_ = !mapEdit_->history->unsaved();
    testUpdates_ = 0;
    testWonAt_.reset();
    (void)setAsideGame();
    // A new game of the level as it is now, which the file may not hold.
    startGame(testLayer_, game::Level::ofContents(edited->path, edited->contents()));
    // Counts the test's updates, which measure a win's time.
    get_game()->tickProvider->add({this, &EditorDocument::onTestTick});
}

void EditorDocument::endTest() {
    mode_ = Mode::editing;
    // The test game ends and its display objects are cleared from testLayer_ before the edit game
    // resumes.
    endGame();
    removeAll(*testLayer_);
    resumeGame(editGame_);
    editGame_->engine->addSystem(mapEdit_, SystemPriorities::INPUT_FLUSH);
    editGame_->tickProvider->start();
    editLayer_->set_visible(true);
    view_->set_visible(true);
    applyCamera();
}

void EditorDocument::onTestTick(const double&) {
    ++testUpdates_;
    if (testWonAt_ || !get_game() || !get_game()->isWon()) return;
    testWonAt_ = testUpdates_;
    onTestWon(*testWonAt_);
}

void EditorDocument::onTestWon(int updates) {
    const auto edited = map();
    // An edit during the test, or a test of an unsaved level, would give a time for contents the
    // file doesn't hold.
    if (!testOfSavedLevel_ || mapEdit_->history->unsaved()) {
        tell("Won in " + game::runTimeText(updates) + ". Save the level and win it again to set its maker's time.");
        return;
    }
    // The time is set on the map and saved with its contents.
    edited->details.makerTime = updates;
    try {
        edited->save();
        tell("Won in " + game::runTimeText(updates) + ": the level's maker's time, saved.");
    } catch (const std::exception& error) {
        VYN_TRACE(error.what());
        tell(error.what());
    }
}

void EditorDocument::saveAs() {
    const auto edited = map();
    if (!edited) return;
    if (saveAsFolder_.empty()) {
        tell("No folder for your own levels: set XDG_DATA_HOME or HOME.");
        return;
    }
    const std::string before = edited->path;
    std::string copy;
    try {
        // Claims a free name in the folder from the current file's stem plus " copy".
        copy = claimFreeName(saveAsFolder_, std::filesystem::path(before).stem().string() + " copy");
    } catch (const std::exception& error) {
        tell(error.what());
        return;
    }
    // The map takes the copy's path before saving. A failed save puts the old path back and
    // deletes the claimed file.
    edited->path = copy;
    if (!mapEdit_->save()) {
        edited->path = before;
        std::filesystem::remove(copy);
        return;
    }
    // The edits now belong to the copy; what was kept for the old file
    // was saved with them.
    if (recovery_) recovery_->remove();
    recovery_.emplace(copy);
    tell("Saved as " + copy);
    showTitle();
}

void EditorDocument::tell(const std::string& line) {
    VYN_TRACE(line);
    // Before begin has made the view, the line only goes to the trace.
    if (view_) view_->say(line);
}

void EditorDocument::onEdited() {
    // Kept within a second; once saved, nothing is left to keep at once.
    recoveryBehind_ = true;
    // A save, or an undo back to the saved step, writes at once and so removes the recovery file
    // instead of waiting for the frame count.
    if (!mapEdit_->history->unsaved()) keepUnsavedEdits();
    showTitle();
}

void EditorDocument::keepUnsavedEdits() {
    const auto edited = map();
    // Nothing to do without a map, a recovery file or edits since the last keep.
    if (!edited || !recovery_ || !recoveryBehind_) return;
    // Cleared before writing, so a failing write is not retried each frame, only after the next
    // edit.
    recoveryBehind_ = false;
    framesSinceKept_ = 0;
    try {
        if (mapEdit_->history->unsaved()) {
            recovery_->keep(*edited);
        } else {
            // With no unsaved steps, the recovery file is removed rather than written.
            recovery_->remove();
        }
    } catch (const std::exception& error) {
        VYN_TRACE(error.what());
        tell(error.what());
    }
}

std::string EditorDocument::title() const {
    const auto edited = map();
    if (!edited) return "Vyn editor";
    return "Vyn editor - " + edited->path + (mapEdit_->history->unsaved() ? " *" : "");
}

void EditorDocument::showTitle() {
    const std::string now = title();
    if (now == shownTitle_) return;
    shownTitle_ = now;
    gfx::display::setWindowTitle(now);
    if (titleChanged) titleChanged(now);
}

}  // namespace editor
