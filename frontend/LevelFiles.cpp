/*
 * Checks a name typed for a player's level and carries out the file changes the title asks for: a
 * free name for a new level, a rename and a removal. Each level file has a recovery file beside
 * it, and every operation treats the two as a pair. A name is free only if neither path is taken,
 * a rename moves the recovery file after the level, and a removal deletes both. Problems are
 * thrown as std::runtime_error with one line for the title.
 */
#include "frontend/LevelFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "base/InputFile.h"
#include "base/RenameNoReplace.h"
#include "editor/NewLevel.h"
#include "editor/RecoveryFile.h"

namespace frontend {

namespace {

std::string whole(const std::filesystem::path& file) { return base::wholePath(file.string()); }

bool taken(const std::filesystem::path& file) { return editor::nameTaken(file); }

// The characters of UTF-8 text: every byte but the continuation bytes.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    // Counts each byte not of the form 10xxxxxx, so "é" (two bytes) counts once.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

std::optional<std::string> LevelFiles::nameProblem(const std::string& name) {
    if (name.empty()) return "Type a name";
    if (name.find('/') != std::string::npos) return "A name cannot hold a '/'";
    if (name.front() == '.') return "A name cannot start with '.'";
    for (const char c : name) {
        // The cast makes the bytes of UTF-8 characters 0x80 and above, so they pass; only bytes
        // below 0x20 and DEL are refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "A name cannot hold control characters";
    }
    // Sixty two-byte characters (120 bytes) pass, and sixty-one do not.
    if (characters(name) > longestName) {
        return "A name can be " + std::to_string(longestName) + " characters long at most";
    }
    return std::nullopt;
}

std::filesystem::path LevelFiles::fileOf(const std::filesystem::path& folder, const std::string& name) {
    // ".json" is always appended, so a name typed as "well.json" gives "well.json.json".
    return folder / (name + ".json");
}

std::filesystem::path LevelFiles::recoveryOf(const std::filesystem::path& file) {
    return editor::RecoveryFile::pathFor(file.string());
}

std::filesystem::path LevelFiles::freeNewLevel(const std::filesystem::path& folder) {
    // Only a name: the editor claims it as it writes the level.
    return editor::firstFreeName(folder, newLevelName, [](const std::filesystem::path& file) {
        // A name whose recovery file still exists is passed over too, so a new level never starts
        // beside a recovery file left from another.
        return !taken(file) && !taken(recoveryOf(file));
    });
}

std::filesystem::path LevelFiles::rename(const std::filesystem::path& file, const std::string& name) {
    if (auto problem = nameProblem(name)) throw std::runtime_error(*problem);
    auto renamed = fileOf(file.parent_path(), name);
    // Renaming to the name the file already has returns at once, before the file itself could
    // count as taken.
    if (renamed == file) return renamed;
    // This check gives the message early; the exclusive rename below still refuses a file that
    // appears between the check and the rename, with EEXIST.
    if (taken(renamed) || taken(recoveryOf(renamed))) {
        throw std::runtime_error("\"" + name + "\" is taken: choose another name");
    }
    if (const int error = base::renameNoReplace(file, renamed); error != 0) {
        if (error == EEXIST) throw std::runtime_error("\"" + name + "\" is taken: choose another name");
        throw std::runtime_error("Cannot rename " + whole(file) + ": " + std::strerror(error));
    }
    // The level is renamed; its recovery file goes with it if it can.
    if (taken(recoveryOf(file))) (void)base::renameNoReplace(recoveryOf(file), recoveryOf(renamed));
    return renamed;
}

void LevelFiles::remove(const std::filesystem::path& file) {
    // A failure, including a missing level file, throws before the recovery file is touched.
    if (::unlink(file.c_str()) != 0) {
        throw std::runtime_error("Cannot delete " + whole(file) + ": " + std::strerror(errno));
    }
    // A missing recovery file (ENOENT) is the usual case and is not an error.
    if (::unlink(recoveryOf(file).c_str()) != 0 && errno != ENOENT) {
        throw std::runtime_error("Cannot delete " + whole(recoveryOf(file)) + ": " + std::strerror(errno));
    }
}

}  // namespace frontend
