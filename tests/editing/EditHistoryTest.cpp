#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "editing/EditHistory.h"
#include "tests/support/files/TempFolder.h"
#include "world/GameMap.h"

using editing::Cell;
using editing::EditHistory;
using Layer = game::CellChange::Layer;
using Cells = std::vector<game::GameMapLayer<bool>::CellPair>;

namespace {

// A map of a level file in a folder of its own, with an edit history and
// every announcement it receives.
struct Editing {
    TempFolder folder;
    std::shared_ptr<game::GameMap> map;
    std::unique_ptr<EditHistory> history;
    // Each changed cell as "blocks x,y" or "items x,y"; each reload as "reload".
    std::vector<std::string> announced;

    explicit Editing(const std::string& level) {
        map = std::make_shared<game::GameMap>(folder.write("level.json", level));
        history = std::make_unique<EditHistory>(map);
        map->cellChangeSignal->add([this](const std::shared_ptr<game::GameMap>& from, game::CellChange c) {
            EXPECT_EQ(from, map);
            announced.push_back(std::string(c.layer == Layer::blocks ? "blocks " : "items ") + std::to_string(c.x) +
                                "," + std::to_string(c.y));
        });
        map->reloadSignal->add([this](const std::shared_ptr<game::GameMap>& from) {
            EXPECT_EQ(from, map);
            announced.push_back("reload");
        });
    }

    // The announcements since the last call.
    std::vector<std::string> take() { return std::exchange(announced, {}); }
};

std::vector<std::string> row(const char* layer, std::vector<int> xs, int y) {
    std::vector<std::string> lines;
    for (int x : xs) lines.push_back(std::string(layer) + " " + std::to_string(x) + "," + std::to_string(y));
    return lines;
}

}  // namespace

TEST(EditHistory, ClicksToggleAndUndoRestoresLoadedBlocksAsLoaded) {
    Editing e(R"({"blocks":[[1,1]],"items":[[2,2]]})");
    const auto loaded = e.map->blocks->get(1, 1);
    const auto shard = e.map->items->get(2, 2);
    EXPECT_FALSE(e.history->unsaved());

    EXPECT_TRUE(e.history->toggleBlock({1, 1}));
    EXPECT_TRUE(e.history->toggleBlock({0, 0}));
    EXPECT_TRUE(e.history->toggleShard({2, 2}));
    EXPECT_EQ(e.take(), (std::vector<std::string>{"blocks 1,1", "blocks 0,0", "items 2,2"}));
    EXPECT_EQ(e.map->blocks->toArray(), (Cells{{0, 0}}));
    EXPECT_EQ(e.map->blocks->get(0, 0), nullptr);  // added, not loaded
    EXPECT_FALSE(e.map->levelItems->isFilled(2, 2));
    EXPECT_TRUE(e.history->unsaved());

    // A cell the map cannot store is no edit and no step.
    EXPECT_FALSE(e.history->toggleBlock({20000, 0}));
    EXPECT_TRUE(e.take().empty());

    EXPECT_TRUE(e.history->undo());
    EXPECT_TRUE(e.history->undo());
    EXPECT_TRUE(e.history->undo());
    EXPECT_FALSE(e.history->undo());
    EXPECT_EQ(e.take(), (std::vector<std::string>{"items 2,2", "blocks 0,0", "blocks 1,1"}));
    EXPECT_EQ(e.map->blocks->toArray(), (Cells{{1, 1}}));
    EXPECT_EQ(e.map->blocks->get(1, 1), loaded);
    EXPECT_EQ(e.map->items->get(2, 2), shard);
    EXPECT_TRUE(e.map->levelItems->isFilled(2, 2));
    EXPECT_FALSE(e.history->unsaved());

    // A new edit drops what was left to redo.
    EXPECT_TRUE(e.history->redo());
    EXPECT_TRUE(e.history->canRedo());
    e.history->toggleShard({5, 5});
    EXPECT_FALSE(e.history->canRedo());
    EXPECT_FALSE(e.history->redo());
    EXPECT_EQ(e.map->blocks->toArray(), Cells{});
    EXPECT_EQ(e.map->levelItems->toArray(), (Cells{{2, 2}, {5, 5}}));
}

TEST(EditHistory, ADragPaintsEachCellItCrossesOnceAndUndoesAsOneStep) {
    Editing e(R"({"blocks":[[5,2],[0,0]],"items":[]})");
    e.history->beginDrag(Layer::blocks, {0, 2});
    // A fast move: every cell between is painted; the loaded one stays.
    e.history->dragTo({10, 2});
    // Back over painted cells, then on: only the new cells change.
    e.history->dragTo({3, 2});
    e.history->dragTo({12, 2});
    e.history->endDrag();
    EXPECT_EQ(e.take(), row("blocks", {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}, 2));
    EXPECT_EQ(e.map->blocks->get(5, 2), e.map->blocks->get(0, 0));  // still the loaded cell's value
    EXPECT_EQ(e.map->blocks->cells.size(), 14u);

    // After the drag ends, moves change nothing.
    e.history->dragTo({12, 5});
    EXPECT_TRUE(e.take().empty());

    EXPECT_TRUE(e.history->undo());
    EXPECT_FALSE(e.history->canUndo());
    EXPECT_EQ(e.take(), row("blocks", {12, 11, 10, 9, 8, 7, 6, 4, 3, 2, 1, 0}, 2));
    EXPECT_EQ(e.map->blocks->toArray(), (Cells{{0, 0}, {5, 2}}));
    EXPECT_TRUE(*e.map->blocks->get(5, 2));

    EXPECT_TRUE(e.history->redo());
    EXPECT_EQ(e.take(), row("blocks", {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}, 2));
    EXPECT_EQ(e.map->blocks->cells.size(), 14u);
    EXPECT_EQ(e.map->blocks->get(12, 2), nullptr);
}

TEST(EditHistory, ADragThatStartsOnAFilledCellErases) {
    for (const Layer layer : {Layer::blocks, Layer::items}) {
        const char* name = layer == Layer::blocks ? "blocks" : "items";
        SCOPED_TRACE(name);
        const std::string cells = "[[0,4],[1,4],[2,4],[3,4],[4,4],[5,4],[6,4]]";
        Editing e(layer == Layer::blocks ? R"({"blocks":)" + cells + R"(,"items":[]})"
                                         : R"({"blocks":[],"items":)" + cells + "}");
        const auto blocks = e.map->blocks->cells;
        const auto shards = e.map->items->cells;
        const auto listed = e.map->levelItems->cells;

        e.history->beginDrag(layer, {2, 4});
        e.history->dragTo({6, 4});
        e.history->dragTo({0, 4});
        e.history->dragTo({0, 6});  // empty cells stay empty
        EXPECT_EQ(e.take(), row(name, {2, 3, 4, 5, 6, 1, 0}, 4));
        EXPECT_TRUE(e.map->blocks->cells.empty());
        EXPECT_TRUE(e.map->items->cells.empty());
        EXPECT_TRUE(e.map->levelItems->cells.empty());

        // Undo ends the drag and brings back the very cells it erased.
        EXPECT_TRUE(e.history->undo());
        EXPECT_FALSE(e.history->dragging());
        EXPECT_EQ(e.take(), row(name, {0, 1, 6, 5, 4, 3, 2}, 4));
        EXPECT_EQ(e.map->blocks->cells, blocks);
        EXPECT_EQ(e.map->items->cells, shards);
        EXPECT_EQ(e.map->levelItems->cells, listed);
    }
}

TEST(EditHistory, AReloadIsAStepThatUndoesExactly) {
    Editing e(R"({"blocks":[[0,0],[1,0]],"items":[[3,3]]})");
    e.history->toggleBlock({1, 0});
    e.history->toggleBlock({2, 0});
    e.history->toggleShard({4, 4});
    const auto blocks = e.map->blocks->cells;
    const auto shards = e.map->items->cells;
    const auto listed = e.map->levelItems->cells;
    e.take();

    const std::string path = e.map->path;
    e.folder.write("level.json", R"({"blocks":[[7,7]],"items":[[8,8]]})");
    e.history->reload();
    EXPECT_EQ(e.take(), std::vector<std::string>{"reload"});
    EXPECT_EQ(e.map->blocks->toArray(), (Cells{{7, 7}}));
    EXPECT_FALSE(e.history->unsaved());  // the map holds the file's content
    const auto reloadedShard = e.map->items->get(8, 8);

    // A file that cannot be read leaves the map and the history as they were.
    e.folder.write("level.json", "{");
    EXPECT_THROW(e.history->reload(), std::runtime_error);
    EXPECT_TRUE(e.take().empty());
    EXPECT_EQ(e.map->blocks->toArray(), (Cells{{7, 7}}));

    EXPECT_TRUE(e.history->undo());
    EXPECT_EQ(e.take(), std::vector<std::string>{"reload"});
    EXPECT_EQ(e.map->blocks->cells, blocks);  // loaded (true) and added (null) cells as they were
    EXPECT_EQ(e.map->items->cells, shards);
    EXPECT_EQ(e.map->levelItems->cells, listed);
    EXPECT_TRUE(e.history->unsaved());

    // Redo takes the file's content as it was read, not as the file is now.
    EXPECT_TRUE(e.history->redo());
    EXPECT_EQ(e.map->blocks->toArray(), (Cells{{7, 7}}));
    EXPECT_EQ(e.map->items->get(8, 8), reloadedShard);
    EXPECT_FALSE(e.history->unsaved());

    // The edits before the reload undo through it.
    e.history->undo();
    e.history->undo();
    e.history->undo();
    e.history->undo();
    EXPECT_FALSE(e.history->canUndo());
    EXPECT_EQ(e.map->blocks->toArray(), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(e.map->levelItems->toArray(), (Cells{{3, 3}}));
    EXPECT_EQ(e.map->path, path);
}
