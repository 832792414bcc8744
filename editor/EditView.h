#pragma once

#include <memory>
#include <optional>
#include <string>

#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/text/TextField.h"
#include "editor/EditCamera.h"
#include "world/Cell.h"

namespace editor {

// What the editor draws over the world while editing: the ground line, the
// start cell, the victory area, the grid (when asked for), the outline of
// the cell under the pointer, and along the edges the shard count, the
// keys and the last message for the maker. Drawn anew each frame from what
// it is told; it reads nothing of the game.
class EditView : public gfx::display::Sprite {
public:
    struct Scene {
        const EditCamera* camera = nullptr;
        double width = 0;
        double height = 0;
        std::optional<game::Cell> pointed;
        bool grid = false;
        int shards = 0;
        int shardsNeeded = 0;
    };

    EditView();
    // Lays the labels out for a play area of this size.
    void place(double width, double height);
    // Draws the marks for the scene; a scene as it was last drawn is left
    // as it is, so that an idle editor changes nothing its module would
    // draw again.
    void draw(const Scene& scene);
    // The line under the shard count: the last thing the maker was told.
    void say(const std::string& message);
    [[nodiscard]] std::string said() const;

private:
    // What a drawing of the marks shows.
    struct Drawn {
        double x, y, zoom, width, height;
        std::optional<game::Cell> pointed;
        bool grid;
        int shards, shardsNeeded;
        bool operator==(const Drawn&) const = default;
    };

    std::optional<Drawn> drawn_;
    std::shared_ptr<gfx::display::Shape> marks_;
    std::shared_ptr<gfx::text::TextField> count_;
    std::shared_ptr<gfx::text::TextField> message_;
    std::shared_ptr<gfx::text::TextField> keys_;
};

}  // namespace editor
