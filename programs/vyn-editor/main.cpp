// vyn-editor: the level editor (editor::EditorDocument) on a level file.
// --new FILE first writes a small level to a name nothing has yet.
// It starts as the game does (game::ApplicationMain::main, which lays out
// the path from here to the first update), with the editor's document.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/UserFolders.h"
#include "command_line/OptionParser.h"
#include "command_line/ProgramMain.h"
#include "editor/EditorDocument.h"
#include "editor/NewLevel.h"
#include "game/ApplicationMain.h"
#include "game/ProgramFolders.h"
#include "world/GameMap.h"
#include "world/Level.h"

namespace {

const char* const usage =
    "usage: vyn-editor [LEVEL]\n"
    "       vyn-editor --new FILE\n"
    "Edits the level file LEVEL\n"
    "(default: the game's level in the source tree it was built from, " VYN_EDITOR_LEVEL
    ",\n"
    "or else the installed one).\n"
    "Left click: a block.  Right click: a shard.  Drag: paint.  Ctrl+Z, Ctrl+Y: undo, redo.\n"
    "O: save.  Ctrl+Shift+S: save a copy.  R: reload.  Tab: test play.  G: grid.\n"
    "  --new FILE         write a small level to FILE and edit it; FILE must not\n"
    "                     exist (--new never overwrites a level)\n"
    "  --help, --version  show this or the version and exit\n";

// A mistake on the command line is shown by its line alone; any failure,
// the level's or the window's, ends the editor with status 2.
const command_line::Program editorProgram{"vyn-editor", usage, game::ApplicationMain::version, false,
                                          command_line::badInputStatus};

struct EditorOptions {
    // Empty: the default level.
    std::string level;
    // The level is written new before it is edited.
    bool create = false;
};

// A level file, or --new and the file to create: a word that starts with
// '-' and is not --new is a file name too, as it always was.
command_line::Parsed<EditorOptions> parseEditorOptions(const std::vector<std::string>& words,
                                                       const std::filesystem::path& startFolder) {
    EditorOptions options;
    // Absolute, since the program moves its working directory to its data
    // folder; unlike fromStartFolder, an absolute name is tidied too, as the
    // editor's messages have named it.
    const auto fromStart = [&](const std::string& file) { return (startFolder / file).lexically_normal().string(); };
    command_line::Grammar grammar;
    grammar.options = {{"--new", command_line::Value::FileName, [&](const std::string& file) {
                            options.create = true;
                            options.level = fromStart(file);
                            return std::string();
                        }}};
    grammar.positional = {"level", true, [&](const std::string& file) {
                              options.level = fromStart(file);
                              return std::string();
                          }};
    grammar.refuseUnknownOptions = false;
    // A level, or --new and its file: two words at most.
    grammar.mostWords = 2;
    return command_line::parse(grammar, words, options);
}

int edit(const EditorOptions& options) {
    std::string level = options.level;
    if (level.empty()) {
        // Edits land where they are committed; an installed editor away from
        // its source tree opens the installed level (read-only to most users:
        // a save then fails with a message and the edits stay).
        level = VYN_EDITOR_LEVEL;
        if (!std::filesystem::exists(level)) level = game::ProgramFolders::current().data / game::GameMap::levelFile;
    }
    // Refused, like a level that cannot be read, before a window opens.
    if (options.create) editor::createNewLevel(level);
    // A level that cannot be read is reported here, plainly, rather than
    // from inside the first frame; the game takes what was read.
    const game::Level checked = game::Level::read(level);

    game::StartUp startUp;
    // "Save as" writes into the player's levels; none without a data folder.
    const auto ownLevels = base::UserFolders::fromEnvironment().levels();
    startUp.document = [ownLevels](const game::Level& read) {
        return std::make_shared<editor::EditorDocument>(read, ownLevels);
    };
    startUp.title = "Vyn editor - " + checked.path();
    game::ApplicationMain::main(checked, startUp);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return command_line::runProgram(editorProgram, argc, argv, parseEditorOptions, edit);
}
