// Moving to a name only while nothing has it: a file and a folder move to a
// free name; a name taken by a file, a folder or a link leading nowhere
// refuses, and both sides stay as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/RenameNoReplace.h"
#include "tests/support/files/TempFolder.h"

TEST(RenameNoReplace, MovesToAFreeNameAndRefusesATakenOne) {
    struct Case {
        const char* taken;  // what is at the target, if anything
        int expected;
    };
    for (const Case& c : {Case{"", 0}, Case{"file", EEXIST}, Case{"folder", EEXIST}, Case{"dangling link", EEXIST}}) {
        for (const bool movingAFolder : {false, true}) {
            SCOPED_TRACE(std::string(c.taken) + (movingAFolder ? ", moving a folder" : ", moving a file"));
            TempFolder folder;
            const std::filesystem::path from = folder.file("from");
            const std::filesystem::path to = folder.file("to");
            if (movingAFolder) {
                std::filesystem::create_directory(from);
            } else {
                folder.write("from", "moved");
            }
            const std::string taken = c.taken;
            if (taken == "file") folder.write("to", "kept");
            if (taken == "folder") std::filesystem::create_directory(to);
            if (taken == "dangling link") {
                ASSERT_EQ(::symlink("nowhere", to.c_str()), 0);
            }

            EXPECT_EQ(base::renameNoReplace(from, to), c.expected);
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(from)), c.expected != 0)
                << "the source stays when refused, and only then";
            if (c.expected == 0 && !movingAFolder) {
                EXPECT_EQ(TempFolder::read(to.string()), "moved");
            }
            if (taken == "file") {
                EXPECT_EQ(TempFolder::read(to.string()), "kept");
            }
            if (taken == "dangling link") {
                EXPECT_TRUE(std::filesystem::is_symlink(to));
            }
        }
    }
}
