#pragma once

#include <cstdlib>

#include "tests/support/files/TempFolder.h"

// The player's folders (settings, records, runs) for the programs this test
// process starts from now on: "config" and "data" in the folder, so that no
// test reads or writes the real player's files or another test's.
inline void usePlayerFoldersIn(const TempFolder& folder) {
    ::setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
}
