/*
 * Draws the editor's overlay into one shape and three labels: dark bands under the text, an
 * optional grid, the ground line, the victory circle, the start cell and the pointed cell. draw
 * maps world points to the screen through the camera about the play area's middle. It skips all
 * work when the scene matches the last one drawn. place lays the labels out for the area's size.
 */
#include "editor/EditView.h"

#include <cmath>

#include "display/Graphics.h"
#include "display/text/TextFormat.h"
#include "systems/rules/VictorySystem.h"
#include "views/Label.h"
#include "views/Palette.h"
#include "views/SourceSansProLight.h"
#include "world/GameMap.h"
#include "world/StartCell.h"

namespace editor {

namespace {

constexpr double cellSize = game::GameMap::cellSize;
// Grid lines closer than this on screen would hide the level under them.
constexpr double finestGrid = 8;
constexpr int outline = 0xFFFFFF;
constexpr int startColor = 0x40CCC0;
constexpr int victoryColor = 0xFBBB63;
constexpr int groundColor = 0xCA6B4D;

// A label of the given size and alignment in the palette's text colour, its height 1.6 times the
// font size (28 gives 44.8).
std::shared_ptr<gfx::text::TextField> label(int size, const char* align) {
    auto field = views::makeLabel(std::make_shared<gfx::text::TextFormat>(
        views::SourceSansProLight::family, size, views::palette::text, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, align));
    field->set_height(size * 1.6);
    return field;
}

}  // namespace

EditView::EditView()
    : marks_(std::make_shared<gfx::display::Shape>()),
      count_(label(28, "left")),
      message_(label(20, "left")),
      keys_(label(18, "center")) {
    addChild(marks_);
    addChild(count_);
    addChild(message_);
    addChild(keys_);
    set_mouseEnabled(false);
    keys_->set_text(
        "Tab test play   Ctrl+Z undo   Ctrl+Y redo   O save   Ctrl+Shift+S save as   R reload   "
        "G grid   - = zoom   Home whole level   arrows, middle drag: look around");
}

void EditView::place(double width, double height) {
    count_->set_x(16);
    count_->set_y(10);
    count_->set_width(width - 32);
    message_->set_x(16);
    message_->set_y(52);
    message_->set_width(width - 32);
    keys_->set_x(0);
    keys_->set_y(height - 34);
    keys_->set_width(width);
}

void EditView::say(const std::string& message) { message_->set_text(message); }

std::string EditView::said() const { return message_->get_text(); }

void EditView::draw(const Scene& scene) {
    const EditCamera& camera = *scene.camera;
    // Every value that changes the drawing goes into now; a match with drawn_ means the last
    // drawing still stands.
    const Drawn now{camera.position.x, camera.position.y, camera.zoom(), scene.width,       scene.height,
                    scene.pointed,     scene.grid,        scene.shards,  scene.shardsNeeded};
    if (drawn_ == now) return;
    drawn_ = now;
    const gfx::geom::Point center(scene.width / 2, scene.height / 2);
    // A cell's side on screen: at zoom 1/4 a cell shows a quarter of its world size.
    const double cell = cellSize * camera.zoom();
    const auto toScreen = [&](double x, double y) { return camera.toScreen(gfx::geom::Point(x, y), center); };
    auto graphics = marks_->get_graphics();
    graphics->clear();
    // Bands under the lines of text, so that they read over any cell.
    graphics->beginFill(0x000000, 0.45);
    graphics->drawRect(0, 0, scene.width, 84);
    graphics->drawRect(0, scene.height - 38, scene.width, 38);
    graphics->endFill();

    // Grid lines are skipped once cells shrink below finestGrid screen pixels.
    if (scene.grid && cell >= finestGrid) {
        graphics->lineStyle(1, outline, 0.18);
        // The world point drawn at the screen's top-left corner.
        const auto topLeft = gfx::geom::Point(camera.position.x - center.x / camera.zoom(),
                                              camera.position.y - center.y / camera.zoom());
        // Starts at the cell border at or left of the view's edge, so the first line may fall just
        // off screen, and stops once past the right edge.
        for (double x = std::floor(topLeft.x / cellSize) * cellSize;; x += cellSize) {
            const double sx = toScreen(x, 0).x;
            if (sx > scene.width) break;
            graphics->moveTo(sx, 0);
            graphics->lineTo(sx, scene.height);
        }
        for (double y = std::floor(topLeft.y / cellSize) * cellSize;; y += cellSize) {
            const double sy = toScreen(0, y).y;
            if (sy > scene.height) break;
            graphics->moveTo(0, sy);
            graphics->lineTo(scene.width, sy);
        }
    }

    // The ground line: the bottom edge of the start cell, across the view.
    const double groundY = toScreen(0, (game::startCell.y + 1) * cellSize).y;
    graphics->lineStyle(2, groundColor, 0.9);
    graphics->moveTo(0, groundY);
    graphics->lineTo(scene.width, groundY);

    // The victory area: around the player's start position, where the
    // shards must come home.
    const auto home = toScreen(game::startCell.x * cellSize, game::startCell.y * cellSize);
    graphics->lineStyle(2, victoryColor, 0.7);
    graphics->drawCircle(home.x, home.y, systems::VictorySystem::victoryRadius * cell);

    // The same corner as home, outlined as one cell's square.
    const auto start = toScreen(game::startCell.x * cellSize, game::startCell.y * cellSize);
    graphics->lineStyle(3, startColor, 1);
    graphics->drawRect(start.x, start.y, cell, cell);

    // Only once the pointer has been seen. The cell's corner is its cell numbers times cellSize.
    if (scene.pointed) {
        // Dark under light, so that it shows over the moon as over the sky.
        const auto corner = toScreen(scene.pointed->x * cellSize, scene.pointed->y * cellSize);
        graphics->lineStyle(4, 0x000000, 0.8);
        graphics->drawRect(corner.x, corner.y, cell, cell);
        graphics->lineStyle(2, outline, 1);
        graphics->drawRect(corner.x, corner.y, cell, cell);
    }
    // The zoom shows only when zoomed out: at 0.125 it reads "zoom 1/8".
    count_->set_text("Shards " + std::to_string(scene.shards) + "/" + std::to_string(scene.shardsNeeded) +
                     (camera.zoom() < 1 ? "   zoom 1/" + std::to_string(static_cast<int>(1 / camera.zoom())) : ""));
}

}  // namespace editor
