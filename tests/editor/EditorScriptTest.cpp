// The editor as vyn-replay --editor runs it, in this process: scripts of
// clicks, drags and keys, with the edited map looked at between updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/Loader.h"
#include "editing/CellLine.h"
#include "editor/EditorDocument.h"
#include "replay/Replay.h"
#include "runs/Script.h"
#include "tests/support/files/PlayerFolders.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/replay/ReplayRun.h"
#include "world/GameMap.h"
#include "world/MapFile.h"
#include "world/MapNode.h"

namespace {

using Kind = runs::ScriptEvent::Kind;
using Button = runs::ScriptEvent::Button;
using Cells = std::set<std::pair<int, int>>;

// The editor opens looking at (0, -150), drawn at the middle of the
// 1120 × 630 play area, at one screen pixel per world pixel.
constexpr int centerX = 560;
constexpr int centerY = 315;
// Subtracting cameraY in screenOf puts world y −150 at centerY, the middle of the view as the
// editor opens.
constexpr int cameraY = -150;
// Cells are 50 world pixels square, so at zoom 1 screenOf(−5, −6) gives x 560 − 250 + 25 = 335 and
// y 315 − 300 + 25 + 150 = 190.
constexpr int cellSize = 50;

struct Point {
    int x, y;
};

// The middle of a cell on the screen.
Point screenOf(int cx, int cy) { return {centerX + cx * cellSize + 25, centerY + cy * cellSize + 25 - cameraY}; }

// Builds a script one event per line, each at a tick of its own unless
// told otherwise.
class ScriptWriter {
public:
    // Every event added takes this value; next() or a direct addition moves it on, which is how a
    // key is held over many updates.
    int tick = 5;

    void key(int code, bool down) { add({.tick = tick, .kind = down ? Kind::KeyDown : Kind::KeyUp, .keyCode = code}); }
    // Down and up land at the same tick, one after the other in the script.
    void tap(int code) {
        key(code, true);
        key(code, false);
    }
    // Control down, the tap and Control up all share one tick; only their order in the script
    // separates them.
    void withCtrl(int code) {
        key(RT_KEY_CONTROL, true);
        tap(code);
        key(RT_KEY_CONTROL, false);
    }
    void mouse(Kind kind, Button button, Point at) {
        add({.tick = tick, .kind = kind, .button = button, .x = at.x, .y = at.y});
    }
    void next() { ++tick; }

    runs::Script script;

private:
    // Lines are numbered from 1 in the order events are added, as if they came from a script file.
    void add(runs::ScriptEvent event) {
        event.line = static_cast<int>(script.events.size()) + 1;
        script.events.push_back(event);
    }
};

// The editor run on a level file, with a look at the document after chosen
// updates.
struct EditorRun {
    explicit EditorRun(std::string file) : level(std::move(file)) {}

    std::string level;
    // One look per update: assigning looks[t] again replaces the earlier one.
    std::map<int, std::function<void(const editor::EditorDocument&)>> looks;
    int ticks = 0;

    // Returns -1 without running when the headless driver cannot be loaded, which the tests'
    // ASSERT_EQ(…, 0) reports as a failure. Unless ticks is set, the run lasts 30 updates past the
    // script's last event so its effects can still be looked at.
    int run(const runs::Script& script) {
        const rth_api* driver = gfx::Loader::headlessDriver("gfxrt");
        if (driver == nullptr) return -1;
        replay::ReplayOptions options;
        options.level = level;
        options.editor = true;
        options.ticks = ticks > 0 ? ticks : script.lastTick() + 30;
        replay::Replay replay(*driver, options, script, {});
        // After each update, the look registered for that tick, if any, gets the main object as an
        // editor document; the cast to a reference throws if it is not one.
        replay.afterEachUpdate = [this](int tick, const game::Main& main) {
            const auto look = looks.find(tick);
            if (look != looks.end()) look->second(dynamic_cast<const editor::EditorDocument&>(main));
        };
        return replay.run();
    }
};

// The map held by the first map node in the game's engine.
std::shared_ptr<game::GameMap> mapOf(const game::Game& game) {
    return game.engine->getNodeList<components::MapNode>()->head->map;
}

// Keeps only each entry's first two numbers, as a cell; the set drops order and duplicates, so
// layers compare by content.
Cells cellsOf(const game::MapFile::Entries& entries) {
    Cells cells;
    for (const auto& entry : entries) cells.insert({static_cast<int>(entry[0]), static_cast<int>(entry[1])});
    return cells;
}

// The inverse of cellsOf, in the set's order: by x, then y.
game::MapFile::Entries entriesOf(const Cells& cells) {
    game::MapFile::Entries entries;
    for (const auto& [x, y] : cells) entries.push_back({double(x), double(y)});
    return entries;
}

class EditorScript : public testing::Test {
protected:
    void SetUp() override { usePlayerFoldersIn(folder); }
    TempFolder folder;
};

TEST_F(EditorScript, ADragAcrossARowPaintsEachCellOnceHoweverFastThePointerMoves) {
    const std::string level = folder.write("row.json", R"({"blocks":[[0,-6]],"items":[]})");
    ScriptWriter writer;
    // From (-5, -6) to (5, -6) in one move, back to (-3, -6) and up: the
    // row is painted, the way back and the block already there left alone.
    writer.mouse(Kind::Move, Button::Left, screenOf(-5, -6));
    writer.mouse(Kind::Press, Button::Left, screenOf(-5, -6));
    writer.next();
    writer.mouse(Kind::Move, Button::Left, screenOf(5, -6));
    writer.next();
    writer.mouse(Kind::Move, Button::Left, screenOf(-3, -6));
    writer.next();
    writer.mouse(Kind::Release, Button::Left, screenOf(-3, -6));
    writer.next();

    std::map<std::pair<int, int>, int> changes;
    EditorRun run{level};
    // Subscribed at update 2, before the first event at update 5, so every cell change the drag
    // makes is counted.
    run.looks[2] = [&](const editor::EditorDocument& document) {
        document.history()->map()->cellChangeSignal->add(
            [&](const std::shared_ptr<game::GameMap>&, game::CellChange change) {
                ++changes[{change.x, change.y}];
            });
    };
    Cells painted;
    // After the last next() writer.tick is 9, so this looks at update 10, one past the release.
    run.looks[writer.tick + 1] = [&](const editor::EditorDocument& document) {
        painted = cellsOf(document.history()->map()->blocks->toArray());
        EXPECT_TRUE(document.history()->unsaved());
        EXPECT_NE(document.title().find(level + " *"), std::string::npos) << document.title();
    };
    ASSERT_EQ(run.run(writer.script), 0);

    Cells row;
    std::map<std::pair<int, int>, int> once;
    // The eleven cells from x −5 to 5 end up painted, but only the ten that were empty are
    // expected to change, each once.
    for (int x = -5; x <= 5; ++x) {
        row.insert({x, -6});
        if (x != 0) once[{x, -6}] = 1;
    }
    EXPECT_EQ(painted, row);
    EXPECT_EQ(changes, once) << "each cell changed once, the block at (0, -6) not at all";
}

TEST_F(EditorScript, ZoomedOutAClickLandsInTheCellDrawnUnderThePointer) {
    const std::string level = folder.write("level.json", R"({"blocks":[],"items":[]})");
    ScriptWriter writer;
    writer.tap(RT_KEY_MINUS);
    writer.next();
    // 100 screen pixels right of the middle are 200 world pixels at a
    // half: x 200, y -150, the cell (4, -3).
    const Point at{centerX + 100, centerY};
    writer.mouse(Kind::Move, Button::Left, at);
    writer.mouse(Kind::Press, Button::Left, at);
    writer.mouse(Kind::Release, Button::Left, at);
    writer.next();
    EditorRun run{level};
    Cells blocks;
    double zoom = 0;
    // writer.tick is one past the click's update here, so the click has been handled.
    run.looks[writer.tick] = [&](const editor::EditorDocument& document) {
        blocks = cellsOf(document.history()->map()->blocks->toArray());
        zoom = document.camera().zoom();
    };
    ASSERT_EQ(run.run(writer.script), 0);
    EXPECT_EQ(zoom, 0.5);
    EXPECT_EQ(blocks, (Cells{{4, -3}}));
}

// The game's rules, applied to sets: what the editor must do.
struct Model {
    Cells blocks, items;

    // A left click works on blocks, a right click on items; either toggles the cell: erase returns
    // 0 when it was empty, and then the cell is filled.
    void click(bool left, std::pair<int, int> cell) {
        Cells& layer = left ? blocks : items;
        if (!layer.erase(cell)) layer.insert(cell);
    }
};

TEST_F(EditorScript, FiveHundredRandomEditsUndoneAndSavedGiveTheOriginalFileAndRedoneTheEditedOne) {
    // The file's exact text is kept, since the save after all the undos must match it byte for
    // byte.
    const std::string original = TempFolder::read(VYN_SOURCE_DIR "/levels/mirrors.json");
    const std::string level = folder.write("mirrors.json", original);
    const auto file = game::MapFile::read(level);
    const Model start{cellsOf(file.blocks), cellsOf(file.items)};
    Model model = start;

    // A fixed seed gives the same 500 edits on every run.
    std::mt19937 random(2026);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // x −10 to 9 and y −8 to 2 keep every cell on screen at zoom 1: screenOf gives x from 85 to
    // 1035 and y from 90 to 590.
    const auto randomCell = [&] { return std::make_pair(pick(-10, 9), pick(-8, 2)); };

    ScriptWriter writer;
    EditorRun run{level};
    // Looks after random edits: the map against a fresh build of the
    // model's cells.
    std::vector<std::string> compared;
    // expected is copied into the look because model keeps changing afterwards. The model is
    // written with MapFile::format and built into a GameMap, so the document's map is compared
    // with what the game makes of those cells, in its own order; fresh.json is rewritten at each
    // look.
    const auto compareAt = [&](int tick, const Model& expected) {
        run.looks[tick] = [&, tick, expected](const editor::EditorDocument& document) {
            const std::string fresh = folder.write(
                "fresh.json", game::MapFile::format(entriesOf(expected.blocks), entriesOf(expected.items)));
            const game::GameMap built(fresh);
            const auto& map = *document.history()->map();
            EXPECT_EQ(map.blocks->toArray(), built.blocks->toArray()) << "after update " << tick;
            EXPECT_EQ(map.levelItems->toArray(), built.levelItems->toArray()) << "after update " << tick;
            compared.push_back(std::to_string(tick));
        };
    };

    for (int edit = 0; edit < 500; ++edit) {
        // 0 is a reset with R (1 in 20), 1 to 11 a click (11 in 20), 12 to 19 a drag (8 in 20).
        const int kind = pick(0, 19);
        const bool left = pick(0, 1) == 0;
        const Button button = left ? Button::Left : Button::Right;
        if (kind == 0) {
            writer.tap(RT_KEY_R);
            // R is expected to bring back the level as it was opened, so the model goes back to
            // start.
            model = start;
        } else if (kind < 12) {
            const auto cell = randomCell();
            const Point at = screenOf(cell.first, cell.second);
            writer.mouse(Kind::Move, button, at);
            writer.mouse(Kind::Press, button, at);
            writer.mouse(Kind::Release, button, at);
            model.click(left, cell);
        } else {
            // A drag through a few random points, each reached in one move.
            auto cell = randomCell();
            writer.mouse(Kind::Move, button, screenOf(cell.first, cell.second));
            writer.mouse(Kind::Press, button, screenOf(cell.first, cell.second));
            Cells& layer = left ? model.blocks : model.items;
            // The first cell decides the whole drag: starting on an empty cell fills, starting on
            // a filled one clears, and every cell crossed on each leg is set the same way.
            const bool fill = !layer.contains(cell);
            model.click(left, cell);
            for (int leg = pick(1, 3); leg > 0; --leg) {
                const auto to = randomCell();
                // Each leg starts where the last one ended, so legs share an end cell; filling or
                // clearing it twice changes nothing.
                for (const auto crossed : editing::cellLine({cell.first, cell.second}, {to.first, to.second})) {
                    if (fill) {
                        layer.insert({crossed.x, crossed.y});
                    } else {
                        layer.erase({crossed.x, crossed.y});
                    }
                }
                writer.mouse(Kind::Move, button, screenOf(to.first, to.second));
                cell = to;
            }
            writer.mouse(Kind::Release, button, screenOf(cell.first, cell.second));
        }
        // About one edit in 25 is checked, at the update after its events (writer.tick + 1 before
        // next()), some 20 looks in all.
        if (pick(0, 24) == 0) compareAt(writer.tick + 1, model);
        writer.next();
    }
    // After the loop writer.tick is one past the last edit; a random look already set at that tick
    // is replaced by this one with the same model.
    compareAt(writer.tick, model);
    const Model edited = model;

    // As many undos as there were edits, and a save; then as many redos.
    writer.key(RT_KEY_CONTROL, true);
    // All 500 taps fall in one tick, at least as many as there were edits.
    for (int undo = 0; undo < 500; ++undo) writer.tap(RT_KEY_Z);
    writer.key(RT_KEY_CONTROL, false);
    // O is tapped once Control is up, a plain O, which saves.
    writer.tap(RT_KEY_O);
    writer.next();
    std::string undoneAndSaved;
    // Read at the update after the save's tick, before the redos start at the next one.
    run.looks[writer.tick] = [&](const editor::EditorDocument&) { undoneAndSaved = TempFolder::read(level); };
    writer.next();
    writer.key(RT_KEY_CONTROL, true);
    for (int redo = 0; redo < 500; ++redo) writer.tap(RT_KEY_A + 24);
    writer.key(RT_KEY_CONTROL, false);
    // Saves again; the file is read only after the whole run, so this save is the one checked.
    writer.tap(RT_KEY_O);
    writer.next();

    ASSERT_EQ(run.run(writer.script), 0);
    EXPECT_GE(compared.size(), 10u) << "the map was compared at random points";
    EXPECT_EQ(undoneAndSaved, original) << "every edit undone";
    // The save keeps the level's details read from the original file; the cells come in set order.
    const std::string expected = game::MapFile::format(entriesOf(edited.blocks), entriesOf(edited.items), file.details);
    EXPECT_EQ(TempFolder::read(level), expected) << "every edit redone";
}

TEST_F(EditorScript, TestPlayAndBackKeepsTheEditsAndTheView) {
    const std::string level = folder.write("level.json", TempFolder::read(VYN_SOURCE_DIR "/assets/map.json"));
    ScriptWriter writer;
    writer.mouse(Kind::Move, Button::Left, screenOf(2, -6));
    writer.mouse(Kind::Press, Button::Left, screenOf(2, -6));
    writer.mouse(Kind::Release, Button::Left, screenOf(2, -6));
    writer.next();
    // The view moves on while the arrow is held.
    writer.key(RT_KEY_RIGHT, true);
    writer.tick += 10;
    writer.key(RT_KEY_RIGHT, false);
    writer.next();
    // The Tab falls at update 17 here, and the look at it still finds editing mode, so the view
    // recorded is the one test play must give back.
    const int tab = writer.tick;
    writer.tap(RT_KEY_TAB);
    writer.tick += 30;
    // D is held from update 47 to 77 inside the game; Escape comes as D is let go, and back names
    // that update.
    writer.key(RT_KEY_D, true);
    writer.tick += 30;
    writer.key(RT_KEY_D, false);
    writer.tap(RT_KEY_ESCAPE);
    const int back = writer.tick;
    writer.next();

    EditorRun run{level};
    gfx::geom::Point viewBefore;
    run.looks[tab] = [&](const editor::EditorDocument& document) {
        EXPECT_EQ(document.mode(), editor::EditorDocument::Mode::editing);
        viewBefore = document.camera().position;
    };
    // At tab + 20, before D is pressed, the game runs on a map of its own that already holds the
    // unsaved click.
    run.looks[tab + 20] = [&](const editor::EditorDocument& document) {
        EXPECT_EQ(document.mode(), editor::EditorDocument::Mode::testing);
        const auto& played = *document.get_game();
        EXPECT_NE(mapOf(played), document.history()->map()) << "a game of its own";
        EXPECT_TRUE(mapOf(played)->blocks->isFilled(2, -6)) << "played as it is in memory";
        EXPECT_FALSE(played.isPaused());
    };
    // Five updates after Escape the editor is back with the same view and edit, and the document's
    // game uses the edited map again.
    run.looks[back + 5] = [&](const editor::EditorDocument& document) {
        EXPECT_EQ(document.mode(), editor::EditorDocument::Mode::editing);
        EXPECT_TRUE(document.history()->map()->blocks->isFilled(2, -6));
        EXPECT_TRUE(document.history()->unsaved());
        EXPECT_EQ(document.camera().position.x, viewBefore.x);
        EXPECT_EQ(document.camera().position.y, viewBefore.y);
        EXPECT_GT(viewBefore.x, 0) << "the arrow moved the view";
        EXPECT_EQ(mapOf(*document.get_game()), document.history()->map());
    };
    ASSERT_EQ(run.run(writer.script), 0);
    EXPECT_EQ(TempFolder::read(level), TempFolder::read(VYN_SOURCE_DIR "/assets/map.json")) << "nothing saved";
}

// First light's winning run, played from a Tab: its events come as many
// updates later as the Tab did.
runs::Script winningRunAfterTab(int tab) {
    std::ifstream input(VYN_SOURCE_DIR "/tests/replay/scripts/first-light.txt");
    const auto parsed = runs::parseScript(input);
    runs::Script script;
    script.events.push_back({.line = 1, .tick = tab, .kind = Kind::KeyDown, .keyCode = RT_KEY_TAB});
    script.events.push_back({.line = 2, .tick = tab, .kind = Kind::KeyUp, .keyCode = RT_KEY_TAB});
    // Line numbers are kept as parsed, so they repeat those of the Tab events; only ticks are
    // shifted.
    for (auto event : parsed.script->events) {
        event.tick += tab;
        script.events.push_back(event);
    }
    return script;
}

TEST_F(EditorScript, AWinInTestPlayOfASavedLevelIsItsMakersTime) {
    const std::string firstLight = TempFolder::read(VYN_SOURCE_DIR "/assets/map.json");
    const std::string level = folder.write("level.json", firstLight);
    constexpr int tab = 10;
    // The winning script wins at its update 867, as records count it.
    EditorRun run{level};
    // The run ends 10 updates after the win, and the message is read 2 updates after it.
    run.ticks = tab + 867 + 10;
    std::string told;
    run.looks[tab + 867 + 2] = [&](const editor::EditorDocument& document) { told = document.message(); };
    ASSERT_EQ(run.run(winningRunAfterTab(tab)), 0);
    EXPECT_EQ(told, "Won in 14.45 s: the level's maker's time, saved.");
    const auto saved = game::MapFile::read(level);
    // The saved time is the script's own 867, not tab + 867: it counts from the start of test
    // play.
    EXPECT_EQ(saved.details.makerTime, 867);
    // Only the details change: the blocks are those of the shipped file.
    EXPECT_EQ(cellsOf(saved.blocks), cellsOf(game::MapFile::read(VYN_SOURCE_DIR "/assets/map.json").blocks));
}

TEST_F(EditorScript, AWinWithUnsavedEditsSetsNoMakersTime) {
    const std::string firstLight = TempFolder::read(VYN_SOURCE_DIR "/assets/map.json");
    const std::string level = folder.write("level.json", firstLight);
    constexpr int tab = 10;
    runs::Script script = winningRunAfterTab(tab);
    // A shard far out of the way, added before the test play.
    const Point far = screenOf(-10, -8);
    // Put at the front because tick 5 comes before the Tab at tick 10; the right click puts an
    // item in cell (−10, −8), an edit left unsaved.
    script.events.insert(
        script.events.begin(),
        {{.line = 1, .tick = 5, .kind = Kind::Move, .x = far.x, .y = far.y},
         {.line = 1, .tick = 5, .kind = Kind::Press, .button = Button::Right, .x = far.x, .y = far.y},
         {.line = 1, .tick = 5, .kind = Kind::Release, .button = Button::Right, .x = far.x, .y = far.y}});
    EditorRun run{level};
    run.ticks = tab + 867 + 10;
    std::string told;
    run.looks[tab + 867 + 2] = [&](const editor::EditorDocument& document) { told = document.message(); };
    ASSERT_EQ(run.run(script), 0);
    EXPECT_EQ(told, "Won in 14.45 s. Save the level and win it again to set its maker's time.");
    // Neither the edit nor a maker's time reached the file.
    EXPECT_EQ(TempFolder::read(level), firstLight);
}

TEST_F(EditorScript, UnsavedEditsAreKeptBesideTheLevelAndTakenBackWhenItOpensAgain) {
    const std::string original = R"({"blocks":[[4,-1]],"items":[[9,-4]]})";
    const std::string level = folder.write("level.json", original);
    // The recovery file sits beside the level, named after it with .recovery added.
    const std::string recovery = level + ".recovery";
    ScriptWriter writer;
    writer.mouse(Kind::Move, Button::Left, screenOf(1, -4));
    writer.mouse(Kind::Press, Button::Left, screenOf(1, -4));
    writer.mouse(Kind::Release, Button::Left, screenOf(1, -4));
    writer.next();
    {
        // The window closes before a second has passed.
        runs::Script script = writer.script;
        // The close comes at tick 6, one update after the click.
        script.events.push_back({.line = 9, .tick = writer.tick, .kind = Kind::Close});
        EditorRun run{level};
        // Ends early, by the close: the run's status says so.
        run.ticks = writer.tick + 1;
        (void)run.run(script);
    }
    EXPECT_EQ(TempFolder::read(level), original) << "nothing saved";
    // The recovery file holds the whole edited map, blocks in x order, though the window closed
    // within a second: closing writes it.
    EXPECT_EQ(TempFolder::read(recovery), R"({"blocks":[[1,-4],[4,-1]],"items":[[9,-4]]})");

    // Opened again (by vyn-replay, a process of its own): the edit is back,
    // unsaved, and O saves it.
    folder.write("save.txt", "10 down O\n11 up O\n");
    // Runs vyn-replay as its own process in the test folder; its output is read from replay.out
    // there.
    const auto reopened = vyn::testing::replay(folder, {"--editor", "--level", level, folder.file("save.txt")});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_NE(
        TempFolder::read(folder.file("replay.out")).find("Unsaved edits from last time are back, from " + recovery),
        std::string::npos);
    EXPECT_EQ(TempFolder::read(level), R"({"blocks":[[1,-4],[4,-1]],"items":[[9,-4]]})");
    EXPECT_FALSE(std::filesystem::exists(recovery)) << "nothing left to recover once saved";
}

}  // namespace
