// Starting the editor from the title, with a stand-in program in its place:
// the words it is given (one per file name, spaces and all, no shell), its
// end seen by polling, and how a failure reads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "programs/vyn/EditorLauncher.h"
#include "tests/support/files/TempFolder.h"

namespace {

using runs::EditorLauncher;

// Writes a stand-in editor to the folder: it keeps its words, one a line,
// waits for a file named "go" if told to, and ends with the status given.
std::string standIn(const TempFolder& folder, int status, bool wait = false) {
    const std::string program = folder.file("stand in editor");
    folder.write("stand in editor",
                 "#!/bin/sh\nhere=$(dirname \"$0\")\nfor word in \"$@\"; do printf '%s\\n' \"$word\"; done > "
                 "\"$here/words\"\n" +
                     std::string(wait ? "while [ ! -e \"$here/go\" ]; do sleep 0.01; done\n" : "") + "exit " +
                     std::to_string(status) + "\n");
    ::chmod(program.c_str(), 0755);
    return program;
}

// Polls as the title does, once a "frame", until the editor has ended.
std::optional<std::string> waitForEnd(const frontend::EditorStart& started) {
    for (int frame = 0; frame < 1000; ++frame) {
        if (auto ended = started.finished()) return ended;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

TEST(EditorLauncher, GivesTheFileAsOneWordAndNewWhenAskedThenSeesTheEnd) {
    struct Case {
        bool create;
        const char* words;
    };
    for (const Case& c :
         {Case{false, "my level; $(rm -rf x).json\n"}, Case{true, "--new\nmy level; $(rm -rf x).json\n"}}) {
        TempFolder folder;
        const std::string file = folder.file("my level; $(rm -rf x).json");
        const auto started = EditorLauncher(standIn(folder, 0, true)).start(file, c.create);
        ASSERT_EQ(started.problem, "");
        // It runs until it is let go: the poll does not wait for it.
        EXPECT_EQ(started.finished(), std::nullopt);
        folder.write("go", "");
        EXPECT_EQ(waitForEnd(started), std::string());
        EXPECT_EQ(TempFolder::read(folder.file("words")), (c.create ? "--new\n" : "") + file + "\n");
    }
}

TEST(EditorLauncher, AFailedEndOrStartIsOneLineNamingTheProgramWhole) {
    TempFolder folder;
    const std::string program = standIn(folder, 2);
    const auto failed = EditorLauncher(program).start(folder.file("x.json"), true);
    ASSERT_EQ(failed.problem, "");
    EXPECT_EQ(waitForEnd(failed), "The editor " + program + " ended with status 2 (its message is on the terminal)");

    const std::string missing = folder.file("a folder of no editor/vyn-editor");
    const auto absent = EditorLauncher(missing).start(folder.file("x.json"), false);
    EXPECT_EQ(absent.problem, "Cannot start the editor " + missing + ": No such file or directory");
}

TEST(EditorLauncher, TheEditorIsLookedForBesideThisProgram) {
    EXPECT_EQ(EditorLauncher::besideThisProgram(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vyn-editor");
}

}  // namespace
