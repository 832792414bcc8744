#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Connection.h"
#include "display/Sprite.h"
#include "display/events/Event.h"
#include "editing/EditHistory.h"
#include "editor/EditCamera.h"
#include "editor/EditView.h"
#include "editor/RecoveryFile.h"
#include "game/DocumentClass.h"
#include "game/Game.h"
#include "systems/rules/MapEditSystem.h"
#include "world/Level.h"

namespace editor {

// The level editor on the stage. It edits a paused world: the moon does
// not fall and no one moves; the camera follows no one but the arrow keys
// and the middle button, and zooms out with - (and in with =) or the wheel;
// Home shows the whole level.
// The edits themselves are the map editor system's (clicks, drags, undo,
// save, reload). Tab plays the level as it is in memory, from its start, in
// a game of its own; Tab or Esc comes back to the edits and the view as
// they were. A win in test play of a level with no unsaved edits becomes
// its maker's time. Unsaved edits are kept in a recovery file beside the
// level, taken back when the level is opened next.
class EditorDocument : public game::DocumentClass {
public:
    enum class Mode { editing, testing };

    // The folder "Save as" writes to (the player's levels).
    EditorDocument(game::Level level, std::filesystem::path saveAsFolder);
    ~EditorDocument() override;

    [[nodiscard]] Mode mode() const { return mode_; }
    // The edits; null before the first frame.
    [[nodiscard]] const std::shared_ptr<editing::EditHistory>& history() const { return mapEdit_->history; }
    [[nodiscard]] const EditCamera& camera() const { return camera_; }
    // The window's title: the file edited, and " *" after unsaved edits.
    [[nodiscard]] std::string title() const;
    // The last line the maker was told.
    [[nodiscard]] std::string message() const { return view_ ? view_->said() : std::string(); }
    // Called with the title whenever it changes.
    std::function<void(const std::string&)> titleChanged;

    // Writes unsaved edits to the recovery file now (the window closes).
    void keepUnsavedEdits();

protected:
    void begin() override;

private:
    [[nodiscard]] std::shared_ptr<game::GameMap> map() const;
    void prepareEditing();
    // Home: the zoom and place that show every cell of the level.
    void showWholeLevel();
    void startTest();
    void endTest();
    void onTestTick(const double& step);
    void onTestWon(int updates);
    void saveAs();
    void tell(const std::string& line);
    void onEdited();
    void showTitle();

    void onFrame(const gfx::events::EventPtr& event);
    void onKeyDown(const gfx::events::EventPtr& event);
    void onMouse(const gfx::events::EventPtr& event);
    void applyCamera();

    game::Level level_;
    std::filesystem::path saveAsFolder_;
    Mode mode_ = Mode::editing;
    std::shared_ptr<gfx::display::Sprite> editLayer_;
    std::shared_ptr<gfx::display::Sprite> testLayer_;
    std::shared_ptr<EditView> view_;
    // The edited game, set aside while a test game runs.
    std::shared_ptr<game::Game> editGame_;
    std::shared_ptr<systems::MapEditSystem> mapEdit_;
    EditCamera camera_;
    bool grid_ = false;
    // The pointer on the stage, and where a middle-button drag last was.
    std::optional<gfx::geom::Point> pointer_;
    std::optional<gfx::geom::Point> panFrom_;
    std::optional<RecoveryFile> recovery_;
    // Unsaved edits not yet in the recovery file, and frames since it was
    // last written: it is written at most once a second.
    bool recoveryBehind_ = false;
    int framesSinceKept_ = 0;
    std::string shownTitle_;
    // The test game's updates, the one it won at, and whether the level
    // it plays was saved as it is.
    int testUpdates_ = 0;
    std::optional<int> testWonAt_;
    bool testOfSavedLevel_ = false;
    std::function<void()> quitBefore_;
    base::Connection onFrame_;
    base::Connection onKeyDown_;
    base::Connection onMouseMove_;
    base::Connection onMiddleDown_;
    base::Connection onMiddleUp_;
    base::Connection onWheel_;
};

}  // namespace editor
