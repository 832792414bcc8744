/*
 * Drives an edit history on a copy of a shipped level with 500 seeded random steps: clicks, drags,
 * undos, redos and one reload. Alongside, the test keeps its own Expected cell sets, built by
 * plain set rules. After each step it checks the number of announced cell changes, the undo and
 * redo availability, and now and then the saved file text against the expected state. At the end
 * it saves the edited file, undoes every step to get the original text and loaded cell values
 * back, then redoes every step to get the edited text again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editing/EditHistory.h"
#include "tests/support/files/TempFolder.h"
#include "world/GameMap.h"
#include "world/MapFile.h"

using editing::Cell;
using Layer = game::CellChange::Layer;

namespace {

// The level's cells as the test expects them, built afresh by the test's
// own plain rules.
struct Expected {
    // Sorted sets make the file text and the difference count independent of the order edits
    // happened in.
    std::set<std::pair<int, int>> blocks;
    std::set<std::pair<int, int>> shards;

    // The items layer maps to the shard set.
    std::set<std::pair<int, int>>& on(Layer layer) { return layer == Layer::blocks ? blocks : shards; }

    // Formats the expected cells with the same MapFile::format as fileOf, so the two strings match
    // only when both layers hold the same cells.
    [[nodiscard]] std::string file() const {
        const auto pairs = [](const std::set<std::pair<int, int>>& cells) {
            game::MapFile::Entries entries;
            for (const auto& [x, y] : cells) entries.push_back({double(x), double(y)});
            return entries;
        };
        return game::MapFile::format(pairs(blocks), pairs(shards));
    }

    // How many cells differ from other, counting both layers.
    [[nodiscard]] std::size_t differences(const Expected& other) const {
        // Counts the symmetric difference; for example, {a,b} against {b,c} gives 2.
        const auto count = [](const auto& a, const auto& b) {
            std::size_t n = 0;
            for (const auto& cell : a) n += b.contains(cell) ? 0 : 1;
            for (const auto& cell : b) n += a.contains(cell) ? 0 : 1;
            return n;
        };
        return count(blocks, other.blocks) + count(shards, other.shards);
    }
};

// Shards are read from levelItems, the list that is written to the file.
Expected expectedOf(const game::GameMap& map) {
    Expected expected;
    for (const auto& [x, y] : map.blocks->toArray()) expected.blocks.insert({int(x), int(y)});
    for (const auto& [x, y] : map.levelItems->toArray()) expected.shards.insert({int(x), int(y)});
    return expected;
}

std::string fileOf(const game::GameMap& map) {
    return game::MapFile::format(map.blocks->toArray(), map.levelItems->toArray());
}

}  // namespace

// Random clicks, drags, undos and redos and a reload on a shipped level,
// the map compared with the expected cells as it goes; then everything
// undone gives the original file, and everything redone the edited one.
TEST(EditHistory, RandomEditsUndoToTheOriginalFileAndRedoToTheEditedOne) {
    TempFolder folder;
    const std::string path = folder.file("mirrors.json");
    std::filesystem::copy_file(VYN_SOURCE_DIR "/levels/mirrors.json", path);
    const std::string original = TempFolder::read(path);
    auto map = std::make_shared<game::GameMap>(path);
    // Comparing with the original text later only means something if the loaded level saves back
    // to the same text.
    ASSERT_EQ(fileOf(*map), original) << "the shipped level is saved in another form";
    // The cells are kept with their values, so the end can check that undo restores the very
    // loaded values, not just the positions.
    const auto loadedBlocks = map->blocks->cells;
    const auto loadedShards = map->items->cells;
    editing::EditHistory history(map);

    std::size_t announced = 0;
    std::set<std::pair<int, int>> announcedCells;
    map->cellChangeSignal->add([&](const std::shared_ptr<game::GameMap>&, game::CellChange c) {
        ++announced;
        // Keys 2x and 2x+1 keep a block and a shard in the same column apart in one set; a failed
        // insert means the same cell was announced twice.
        EXPECT_TRUE(announcedCells.insert({c.x * 2 + (c.layer == Layer::blocks ? 0 : 1), c.y}).second)
            << "a cell announced twice in one step";
    });

    std::mt19937 random(20240611);
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Small ranges make clicks and drags often meet cells already edited.
    const auto someCell = [&] { return Cell{uniform(-24, 20), uniform(-16, 3)}; };
    // The expected level after each step; position is the one shown.
    std::vector<Expected> states{expectedOf(*map)};
    // Whether the step to each state was a reload.
    std::vector<bool> reloads{false};
    std::size_t position = 0;
    // The single reload lands somewhere in the middle of the run.
    const int reloadAt = uniform(100, 400);

    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(testing::Message() << "edit " << i);
        announced = 0;
        announcedCells.clear();
        const Expected before = states[position];
        // The step whose cells an undo or redo announces.
        std::size_t stepAt = position + 1;
        Expected next = before;
        // -1 means the reload; otherwise, out of 100: 20 block clicks, 10 shard clicks, 35 block
        // drags, 15 shard drags, 12 undos and 8 redos.
        const int kind = i == reloadAt ? -1 : uniform(0, 99);
        if (kind < 0) {
            // The file is still the original: nothing was saved.
            history.reload();
            // Nothing has been saved yet, so reloading brings back the first state.
            next = states[0];
        } else if (kind < 30) {
            const Cell cell = someCell();
            const Layer layer = kind < 20 ? Layer::blocks : Layer::items;
            layer == Layer::blocks ? history.toggleBlock(cell) : history.toggleShard(cell);
            auto& cells = next.on(layer);
            // erase returns 0 when the cell was absent, and the cell is then added.
            if (!cells.erase({cell.x, cell.y})) cells.insert({cell.x, cell.y});
        } else if (kind < 80) {
            const Layer layer = kind < 65 ? Layer::blocks : Layer::items;
            Cell last = someCell();
            auto& cells = next.on(layer);
            // The drag fills when its starting cell is empty and erases when it is filled.
            const bool fill = !cells.contains({last.x, last.y});
            // met lets each cell be painted once per drag, so crossing it again changes nothing.
            std::set<std::pair<int, int>> met{{last.x, last.y}};
            const auto paint = [&](Cell cell) {
                if (fill) {
                    cells.insert({cell.x, cell.y});
                } else {
                    cells.erase({cell.x, cell.y});
                }
            };
            history.beginDrag(layer, last);
            paint(last);
            for (int moves = uniform(1, 6); moves > 0; --moves) {
                const Cell to{last.x + uniform(-9, 9), last.y + uniform(-9, 9)};
                history.dragTo(to);
                // The line starts at last, which met already holds, so it is skipped.
                for (const Cell crossed : editing::cellLine(last, to)) {
                    if (!met.insert({crossed.x, crossed.y}).second) continue;
                    paint(crossed);
                }
                last = to;
            }
            history.endDrag();
        } else if (kind < 92) {
            const bool undone = history.undo();
            ASSERT_EQ(undone, position > 0);
            // An undo announces the step that led to the state being left, not the one it returns
            // to.
            stepAt = position;
            if (undone) next = states[--position];
        } else {
            const bool redone = history.redo();
            ASSERT_EQ(redone, position + 1 < states.size());
            if (redone) next = states[++position];
        }
        // Clicks, drags and the reload drop any redo tail, then push the new state.
        if (kind < 80) {
            ++position;
            states.resize(position);
            reloads.resize(position);
            states.push_back(next);
            reloads.push_back(kind < 0);
        }
        // A reload, done, undone or redone, is announced as a reload; every
        // other step names each cell it changed, once.
        const bool reloadStep = stepAt < reloads.size() && reloads[stepAt];
        // A reload step announces no single cells; any other step announces each changed cell
        // once.
        EXPECT_EQ(announced, reloadStep ? 0 : next.differences(before));
        // The file is compared on about one step in ten, and always at the reload.
        if (uniform(0, 9) == 0 || i == reloadAt) {
            ASSERT_EQ(fileOf(*map), next.file());
            ASSERT_EQ(map->items->toArray(), map->levelItems->toArray());
        }
        ASSERT_EQ(history.canUndo(), position > 0);
        ASSERT_EQ(history.canRedo(), position + 1 < states.size());
    }
    ASSERT_EQ(fileOf(*map), states[position].file());
    map->save();
    const std::string edited = TempFolder::read(path);
    ASSERT_NE(edited, original);
    // Marking the state as saved here is why, after undoing everything, the history reports
    // unsaved changes.
    history.markSaved();

    const std::size_t steps = position;
    for (std::size_t i = 0; i < steps; ++i) {
        announcedCells.clear();
        // Each undo is its own step, so its duplicate check starts empty.
        ASSERT_TRUE(history.undo());
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.unsaved());
    map->save();
    EXPECT_EQ(TempFolder::read(path), original);
    // Even the values are the loaded ones: every block as loaded, the same shards.
    EXPECT_EQ(map->blocks->cells, loadedBlocks);
    EXPECT_EQ(map->items->cells, loadedShards);

    for (std::size_t i = 0; i < steps; ++i) {
        announcedCells.clear();
        // Redoing every step must give back the saved edited text.
        ASSERT_TRUE(history.redo());
    }
    map->save();
    EXPECT_EQ(TempFolder::read(path), edited);
}
